#!/usr/bin/env bash
# Downloads benchmark: the promotion picture downloader, as a pane runs it, against hostile
# answers from a server on the loopback interface (Python's): an endless fast chunked body, a
# 1 MB gzip body that inflates to 1 GiB of zeros (as a PNG and as an SVG name), a gzip body
# that inflates to an SVG picture of 1 GiB ("svgz") and a body that drips one byte every
# 0.5 s. For each it prints the outcome, the time to it and the resident size over idle at its
# peak and after. Goals: every batch ends; the peak stays under +50 MB; the drip ends by the
# whole-transfer deadline (120 s).
# Usage: bench/downloads.sh [CASE...]   (flood bomb.png bomb.svg svgz drip; default all)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build/plain"

source "$top/bench/prepare.sh"
prepare_bench bench_downloads

portfile="$data/downloads.port"
rm -f "$portfile"
python3 - "$portfile" <<'PY' &
import http.server, os, sys, time, zlib

# gzip of head, 1 GiB of filler bytes, tail.
def gzip_bomb(head, filler, tail):
    packer = zlib.compressobj(9, zlib.DEFLATED, 31)
    block = filler * (1 << 20)
    parts = [packer.compress(head)] + [packer.compress(block) for _ in range(1024)]
    return b"".join(parts) + packer.compress(tail) + packer.flush()

BOMBS = {
    "/bomb.png": gzip_bomb(b"", b"\0", b""),
    "/bomb.svg": gzip_bomb(b"", b"\0", b""),
    "/svgz.svg": gzip_bomb(b'<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">',
                           b" ", b"</svg>"),
}

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def chunked(self, chunk, pause):
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        frame = b"%x\r\n%s\r\n" % (len(chunk), chunk)
        while True:
            self.wfile.write(frame)
            if pause:
                self.wfile.flush()
                time.sleep(pause)

    def do_GET(self):
        try:
            if self.path == "/flood.png":
                self.chunked(b"\0" * 65536, 0)
            elif self.path == "/drip.png":
                self.chunked(b"x", 0.5)
            elif self.path in BOMBS:
                self.send_response(200)
                self.send_header("Content-Encoding", "gzip")
                self.send_header("Content-Length", str(len(BOMBS[self.path])))
                self.end_headers()
                self.wfile.write(BOMBS[self.path])
            else:
                self.send_error(404)
        except (BrokenPipeError, ConnectionResetError):
            pass

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
PY
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true' EXIT
for ((i = 0; i < 300; ++i)); do
  [ -s "$portfile" ] && break
  kill -0 "$server" 2>/dev/null || { echo "the server did not start" >&2; exit 1; }
  sleep 0.1
done
base="http://127.0.0.1:$(cat "$portfile")"

cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(flood bomb.png bomb.svg svgz drip)
for name in "${cases[@]}"; do
  case "$name" in
    flood) target=flood.png ;;
    drip) target=drip.png ;;
    svgz) target=svgz.svg ;;
    *) target="$name" ;;
  esac
  QT_QPA_PLATFORM=offscreen "$build/bench/downloads/bench_downloads" "$base/$target" || true
done

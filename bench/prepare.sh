# Sourced by the benchmark scripts, which set $top: prepare_bench TARGET... sets up, builds the
# targets plainly and makes the benchmark archives once, kept in $data (tree.zip, tree.tar.gz,
# tree20k.7z, flat.zip; tiny.zip and headers-encrypted.7z, two files each); headless COMMAND...
# runs a command under a private X server.
data="$top/build/bench"

# Files of a few bytes: 20 projects x 50 folders x 100 files, and 50,000 files in one folder.
generate() {
  local work="$data/work"
  rm -rf "$work" && mkdir -p "$work/tree" "$work/flat"
  python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
for p in range(20):
    for s in range(50):
        folder = f"{work}/tree/project{p:02d}/src{s:02d}"
        os.makedirs(folder)
        for f in range(100):
            with open(f"{folder}/file_{f:04d}.txt", "w") as out:
                out.write(f"{p} {s} {f}\n")
for f in range(50000):
    with open(f"{work}/flat/file_{f:05d}.txt", "w") as out:
        out.write(f"{f}\n")
PY
  (cd "$work/tree" && zip -qr "$work/tree.zip" project* && tar -czf "$work/tree.tar.gz" project* &&
   7z a -bd -bso0 "$work/tree20k.7z" project*/src0*)
  (cd "$work/flat" && zip -qr "$work/flat.zip" .)
  mv "$work"/*.zip "$work"/*.tar.gz "$work"/*.7z "$data/"
  rm -rf "$work"
}
small() {
  local work="$data/work-small"
  rm -rf "$work" && mkdir -p "$work/docs"
  echo "a" > "$work/readme.txt" && echo "b" > "$work/docs/notes.txt"
  (cd "$work" && zip -qr "$data/tiny.zip" readme.txt docs &&
   7z a -bd -bso0 -psecret -mhe=on "$data/headers-encrypted.7z" readme.txt docs)
  rm -rf "$work"
}
prepare_bench() {
  "$top/scripts/setup.sh" >/dev/null
  cmake -S "$top" -B "$top/build/plain" -G Ninja -DARCPANE_SANITIZE= >/dev/null
  cmake --build "$top/build/plain" -j "$(nproc)" --target "$@" >/dev/null
  mkdir -p "$data"
  [ -f "$data/flat.zip" ] || { echo "generating benchmark archives in $data ..."; generate; }
  [ -f "$data/headers-encrypted.7z" ] || small
}

headless() {
  QT_XCB_GL_INTEGRATION=none xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" "$@"
}

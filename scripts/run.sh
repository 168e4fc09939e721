#!/usr/bin/env bash
# The main job: sets up, builds, starts the preview host through the launcher and the
# file-manager stand-in, shows a preview of the archive (a generated sample when none is
# given) inside it, saves a screenshot and ends the host with QUIT. Runs on the user's display,
# or on a private Xvfb server when there is none.
# Usage: scripts/run.sh [ARCHIVE] [SCREENSHOT]   (screenshot default: build/run/preview.png)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build/plain"

if [ "${1:-}" != "--show" ]; then
  "$top/scripts/setup.sh" >/dev/null
  cmake -S "$top" -B "$build" -G Ninja -DARCPANE_SANITIZE= >/dev/null
  cmake --build "$build" -j "$(nproc)" --target arcpaneimp arcpane-launch arcpane-explorer >/dev/null

  archive="${1:-}"
  if [ -z "$archive" ]; then
    sample="$top/build/run/sample"
    rm -rf "$sample" && mkdir -p "$sample/docs/reports" "$sample/pictures"
    echo "hello" > "$sample/readme.txt"
    echo "q1" > "$sample/docs/reports/q1.txt"
    echo "x" > "$sample/pictures/Größe.png"
    archive="$top/build/run/sample.zip"
    rm -f "$archive"
    (cd "$sample" && zip -qr "$archive" readme.txt docs pictures)
  fi
  archive="$(realpath "$archive")"
  shot="$(realpath -m "${2:-$top/build/run/preview.png}")"
  mkdir -p "$(dirname "$shot")"
  if [ -n "${DISPLAY:-}" ]; then
    exec "$0" --show "$archive" "$shot"
  fi
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$0" --show "$archive" "$shot"
fi

# --show ARCHIVE SCREENSHOT: the host and the file-manager side, with a pipe and a lock of
# their own so that they meet no other host.
archive="$2"
shot="$3"
private="$(mktemp -d)"
trap 'rm -rf "$private"' EXIT
chmod 700 "$private"
export XDG_RUNTIME_DIR="$private" ARCPANE_LOCK_DIR="$private"
export ARCPANE_SUITE_DIR="${ARCPANE_SUITE_DIR:-$build/suiteroot}"
export QT_XCB_GL_INTEGRATION="${QT_XCB_GL_INTEGRATION:-none}"

"$build/tools/launch/arcpane-launch" "$build/host/arcpaneimp.so" /launchSource=run &
host=$!
printf 'create %s\nwait 2000\nscreenshot %s\nquit run\nwait 1000\nexit\n' "$archive" "$shot" |
  "$build/tools/explorer/arcpane-explorer"
wait "$host"
echo "screenshot: $shot"

#!/usr/bin/env bash
# The main job: sets up, builds, and lists an archive (a generated sample when none is given).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh" >/dev/null
cmake -S "$top" -B "$top/build/plain" -G Ninja -DARCPANE_SANITIZE= >/dev/null
cmake --build "$top/build/plain" -j "$(nproc)" --target arcpane-list >/dev/null

archive="${1:-}"
if [ -z "$archive" ]; then
  sample="$(mktemp -d)"
  mkdir -p "$sample/docs/reports" "$sample/pictures"
  echo "hello" > "$sample/readme.txt"
  echo "q1" > "$sample/docs/reports/q1.txt"
  echo "x" > "$sample/pictures/Größe.png"
  archive="$sample/sample.zip"
  (cd "$sample" && zip -qr sample.zip readme.txt docs pictures)
fi
exec "$top/build/plain/tools/arcpane-list" --charset --tree --stats "$archive"

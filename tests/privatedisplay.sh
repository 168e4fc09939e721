#!/usr/bin/env bash
# Runs a test program on an X server of its own: tests that move the pointer must not share
# it with the tests that run beside them.
set -euo pipefail
dir="$(mktemp -d)"
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT
if ! read -r number <"$dir/display"; then
  cat "$dir/server.log" >&2
  exit 1
fi
DISPLAY=":$number" "$@"

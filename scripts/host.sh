#!/usr/bin/env bash
# Builds and starts a preview host for interactive use, in the background, with the caller's
# runtime and lock folders (XDG_RUNTIME_DIR and ARCPANE_LOCK_DIR, their defaults when unset),
# so that the file-manager stand-in started from the same shell meets it. Without a display
# the host gets a private X server, and the script prints the command that points a shell at
# it; so run it as
#     eval "$(scripts/host.sh)"
# The host runs until QUIT:  echo quit | build/plain/tools/explorer/arcpane-explorer
# Its output goes to build/run/interactive-host.log.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/scripts/hostsupport.sh"

echo "host: build in $build" >&2
build_programs
export_host_environment
mkdir -p "$top/build/run"
log="$top/build/run/interactive-host.log"
exports="$top/build/run/interactive-host.env"
: >"$exports"
host=("$build/tools/launch/arcpane-launch" "$build/host/arcpaneimp.so" /launchSource=interactive)

skip="$(usage_lines)"
if [ -n "${DISPLAY:-}" ]; then
  "${host[@]}" </dev/null >"$log" 2>&1 &
else
  # The server and its authority file live as long as the host.
  xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" bash -c \
    'echo "export DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY" >"$0"; exec "$@"' \
    "$exports" "${host[@]}" </dev/null >"$log" 2>&1 &
fi
if ! wait_for_action "$skip" interactive 30 $! >/dev/null; then
  echo "host: no host started; another one may hold the lock in ${ARCPANE_LOCK_DIR:-/tmp}" \
    "(see $log)" >&2
  exit 1
fi
echo "host: running; stop it with: echo quit | build/plain/tools/explorer/arcpane-explorer" >&2
cat "$exports"

#!/usr/bin/env bash
# The main job: sets up, builds, starts the preview host through the launcher and the
# file-manager stand-in, shows a preview of the archive (a generated sample when none is
# given) inside it, waits for the pane's result, saves a screenshot and ends the host with
# QUIT. Runs on the user's display, or on a private Xvfb server when there is none. Prints one
# line per phase; the programs' own output goes to build/run/host.log and explorer.log.
# Usage: scripts/run.sh [--whole-pane] [ARCHIVE] [SCREENSHOT]
#   (screenshot default: build/run/preview.png, with --whole-pane build/run/whole-pane.png)
# --whole-pane shows everything the pane can hold: in a suite home of its own
# (build/run/whole-pane/home) every remote switch is on, a sample account is signed in, and the
# AI functions, the promotion banner and the membership configuration are samples whose
# pictures a server on the loopback interface hands out while the host runs.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/scripts/hostsupport.sh"
source "$top/scripts/wholepane.sh"
logs="$top/build/run"
result_timeout=120
exit_timeout=10

if [ "${1:-}" != "--show" ]; then
  whole=""
  if [ "${1:-}" = "--whole-pane" ]; then
    whole="--whole-pane"
    shift
  fi
  echo "run: set-up (packages and detector sources)"
  "$top/scripts/setup.sh" >/dev/null
  echo "run: build in $build"
  build_programs
  if [ -n "$whole" ]; then
    cmake --build "$build" -j "$(nproc)" --target arcpane-account >/dev/null
  fi

  archive="${1:-}"
  if [ -z "$archive" ]; then
    sample="$logs/sample"
    rm -rf "$sample" && mkdir -p "$sample/docs/reports" "$sample/pictures"
    echo "hello" > "$sample/readme.txt"
    echo "q1" > "$sample/docs/reports/q1.txt"
    echo "x" > "$sample/pictures/Größe.png"
    archive="$logs/sample.zip"
    rm -f "$archive"
    (cd "$sample" && zip -qr "$archive" readme.txt docs pictures)
  fi
  archive="$(realpath "$archive")"
  default_shot="$logs/preview.png"
  [ -z "$whole" ] || default_shot="$logs/whole-pane.png"
  shot="$(realpath -m "${2:-$default_shot}")"
  mkdir -p "$(dirname "$shot")"
  if [ -n "${DISPLAY:-}" ]; then
    exec "$0" --show "$archive" "$shot" $whole
  fi
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$0" --show "$archive" "$shot" $whole
fi

# --show ARCHIVE SCREENSHOT: the host and the file-manager side, with a pipe and a lock of
# their own so that they meet no other host.
archive="$2"
shot="$3"
whole="${4:-}"
private="$(mktemp -d)"
chmod 700 "$private"
export XDG_RUNTIME_DIR="$private" ARCPANE_LOCK_DIR="$private"
export_host_environment
mkdir -p "$logs"
host_log="$logs/host.log"
explorer_log="$logs/explorer.log"
host=""
explorer=""
cleanup() {
  for pid in $explorer $host; do kill "$pid" 2>/dev/null || true; done
  [ -z "$whole" ] || whole_pane_stop_server
  rm -rf "$private"
}
trap cleanup EXIT
fail() {
  echo "run: $*" >&2
  exit 1
}

if [ -n "$whole" ]; then
  whole_pane_site "$logs/whole-pane/site"
  whole_pane_start_server "$logs/whole-pane/site" || fail "the picture server did not start"
  echo "run: picture server on $whole_pane_base (pid $whole_pane_server)"
  export ARCPANE_HOME="$logs/whole-pane/home"
  whole_pane_home "$ARCPANE_HOME" "$whole_pane_base"
  echo "run: suite home $ARCPANE_HOME: every switch on, sample account, AI functions, banner"
fi

skip="$(usage_lines)"
"$build/tools/launch/arcpane-launch" "$build/host/arcpaneimp.so" /launchSource=run \
  </dev/null >"$host_log" 2>&1 &
host=$!
wait_for_action "$skip" run 30 "$host" >/dev/null ||
  fail "the host did not start within 30 s (see $host_log)"
echo "run: host running (pid $host), pipe in $private"

mkfifo "$private/explorer.in"
"$build/tools/explorer/arcpane-explorer" <"$private/explorer.in" >"$explorer_log" 2>&1 &
explorer=$!
exec 3>"$private/explorer.in"
started=$(date +%s%N)
skip="$(usage_lines)"
echo "create $archive" >&3
result=0
outcome="$(wait_for_action "$skip" 'preview_success|preview_encrypt|preview_error' \
  "$result_timeout" "$host $explorer")" || result=$?
case "$result" in
  0) echo "run: preview of $archive: $outcome after $((($(date +%s%N) - started) / 1000000)) ms" ;;
  1) fail "the host or the file-manager stand-in ended before the pane showed a result" \
    "(see $host_log and $explorer_log)" ;;
  *) fail "no result after $result_timeout s: the pane still shows its loading page" ;;
esac

if [ -n "$whole" ]; then
  whole_pane_ready "$ARCPANE_HOME" 30 ||
    fail "the banner and the membership badge did not show within 30 s (see $host_log)"
  echo "run: banner and account area shown"
fi

# A moment for the host to paint the result page before the screenshot.
printf 'wait 500\nscreenshot %s\nquit run\n' "$shot" >&3
exec 3>&-
wait "$explorer" || fail "the file-manager stand-in failed (see $explorer_log)"
explorer=""
grep -q "^screenshot ok=1" "$explorer_log" || fail "no screenshot (see $explorer_log)"
echo "run: screenshot saved to $shot"

for ((i = 0; i < exit_timeout * 10; ++i)); do
  kill -0 "$host" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$host" 2>/dev/null && fail "the host did not end within $exit_timeout s of QUIT"
wait "$host" || fail "the host ended with an error (see $host_log)"
host=""

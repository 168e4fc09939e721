# Sourced by scripts/run.sh and scripts/host.sh: the plain build, the host's environment and
# waiting for the host's usage events. Expects $top.
build="$top/build/plain"

# The build of the programs that the README's commands run.
build_programs() {
  cmake -S "$top" -B "$build" -G Ninja -DARCPANE_SANITIZE= >/dev/null
  cmake --build "$build" -j "$(nproc)" \
    --target arcpaneimp arcpane-launch arcpane-explorer arcpane-list >/dev/null
}

# The suite folder of the build tree (the pane's translations) unless the caller names one.
export_host_environment() {
  export ARCPANE_SUITE_DIR="${ARCPANE_SUITE_DIR:-$build/suiteroot}"
  export QT_XCB_GL_INTEGRATION="${QT_XCB_GL_INTEGRATION:-none}"
}

# The host's usage log, found as the suite's home folder is.
usage_log() {
  local data="${XDG_DATA_HOME:-}"
  case "$data" in /*) ;; *) data="$HOME/.local/share" ;; esac
  echo "${ARCPANE_HOME:-$data/arcpane}/logs/usage.jsonl"
}

usage_lines() {
  if [ -f "$(usage_log)" ]; then wc -l <"$(usage_log)"; else echo 0; fi
}

# wait_for_action SKIP PATTERN SECONDS PIDS: waits until a usage event after the first SKIP
# lines has an action matching PATTERN (an extended regular expression) and prints that
# action; returns 1 when one of the processes PIDS ends first, 2 after SECONDS.
wait_for_action() {
  local skip="$1" pattern="$2" deadline=$((SECONDS + $3)) pids="$4" ended found pid
  for (( ; ; )); do
    ended=0
    for pid in $pids; do kill -0 "$pid" 2>/dev/null || ended=1; done
    found="$(tail -n +"$((skip + 1))" "$(usage_log)" 2>/dev/null |
      grep -oE "\"action\":\"($pattern)\"" | head -n 1 | cut -d '"' -f 4)" || true
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    [ "$ended" -eq 0 ] || return 1
    [ "$SECONDS" -lt "$deadline" ] || return 2
    sleep 0.1
  done
}

#!/usr/bin/env bash
# Times the pane from the listing's result to the painted tree page with its first level, on
# the benchmark archives (made once, kept in build/bench). Goals: under 100 ms for tree.zip
# (100,000 entries in 3 levels), under 500 ms for flat.zip (the first expansion of a folder
# with 50,000 children).
# Then the whole pane (scripts/wholepane.sh: every remote switch on, the sample account and
# configuration, pictures from a loopback server): the same time for tree.zip, and the CREATE
# round trip while 20 such panes of tree.zip are open. Goals: still under 100 ms; CREATE p99
# still under 50 ms.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
data="$top/build/bench"
build="$top/build/plain"

"$top/scripts/setup.sh" >/dev/null
cmake -S "$top" -B "$build" -G Ninja -DARCPANE_SANITIZE= >/dev/null
cmake --build "$build" -j "$(nproc)" \
  --target bench_pane bench_host arcpane-launch arcpaneimp arcpane-account >/dev/null

source "$top/bench/archives.sh"
source "$top/scripts/wholepane.sh"

screen=(xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp")
export QT_XCB_GL_INTEGRATION=none
"${screen[@]}" "$build/bench/pane/bench_pane" "$data/tree.zip" "$data/flat.zip"

trap whole_pane_stop_server EXIT
whole_pane_site "$data/whole-pane/site"
whole_pane_start_server "$data/whole-pane/site"
home="$data/whole-pane/home"
echo "whole pane (every remote switch on, sample account and configuration):"
whole_pane_home "$home" "$whole_pane_base"
ARCPANE_HOME="$home" "${screen[@]}" "$build/bench/pane/bench_pane" "$data/tree.zip"
whole_pane_home "$home" "$whole_pane_base"
"${screen[@]}" "$build/bench/host/bench_host" --home "$home" --open 20 "$data/tree.zip"

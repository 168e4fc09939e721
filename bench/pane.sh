#!/usr/bin/env bash
# Times the pane from the listing's result to the painted tree page with its first level, on
# the benchmark archives (made once, kept in build/bench). Goals: under 100 ms for tree.zip
# (100,000 entries in 3 levels), under 500 ms for flat.zip (the first expansion of a folder
# with 50,000 children).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
data="$top/build/bench"

"$top/scripts/setup.sh" >/dev/null
cmake -S "$top" -B "$top/build/plain" -G Ninja -DARCPANE_SANITIZE= >/dev/null
cmake --build "$top/build/plain" -j "$(nproc)" --target bench_pane >/dev/null

source "$top/bench/archives.sh"

QT_XCB_GL_INTEGRATION=none xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" \
  "$top/build/plain/bench/pane/bench_pane" "$data/tree.zip" "$data/flat.zip"

#!/usr/bin/env bash
# Times the pane from the listing's result to the painted tree page with its first level, on
# the benchmark archives (made once, kept in build/bench). Goals: under 100 ms for tree.zip
# (100,000 entries in 3 levels), under 500 ms for flat.zip (the first expansion of a folder
# with 50,000 children).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

source "$top/bench/prepare.sh"
prepare_bench bench_pane

headless "$top/build/plain/bench/pane/bench_pane" "$data/tree.zip" "$data/flat.zip"

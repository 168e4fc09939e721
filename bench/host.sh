#!/usr/bin/env bash
# Times the host's CREATE round trip (connect, request, reply) for tree.zip (100,000 entries)
# while the panes of the earlier requests are still listing, beside the pure socket round trip
# of the same client as the floor. Goal: p99 under 50 ms; the reply never waits for the listing.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
data="$top/build/bench"

"$top/scripts/setup.sh" >/dev/null
cmake -S "$top" -B "$top/build/plain" -G Ninja -DARCPANE_SANITIZE= >/dev/null
cmake --build "$top/build/plain" -j "$(nproc)" --target bench_host arcpane-launch arcpaneimp >/dev/null

source "$top/bench/archives.sh"

QT_XCB_GL_INTEGRATION=none xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" \
  "$top/build/plain/bench/host/bench_host" "$data/tree.zip"

#!/usr/bin/env bash
# Times the host with tree.zip (100,000 entries):
# - 15 panes created at once until all are listed, against 15 times one pane alone (goal: at
#   most 1.2 x), and the newest of them from its loading to its result (it never waits behind
#   the older ones);
# - the CREATE round trip right after closing a listed pane of 1,000,000 entries (made once
#   in build/bench; goal: under 10 ms), beside an idle one; and right after closing a pane
#   still in the central directory of that zip or of one of 3,000,000 entries, or scanning a
#   10 GB junk file with a hole (made there where the file system allows; goal: under 20 ms);
# - the CREATE round trip (connect, request, reply) while the panes of the earlier requests are
#   still listing, beside the pure socket round trip of the same client as the floor. Goal: p99
#   under 20 ms; the reply never waits for the listing.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

source "$top/bench/prepare.sh"
prepare_bench bench_host

headless "$top/build/plain/bench/host/bench_host" "$data/tree.zip"

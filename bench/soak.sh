#!/usr/bin/env bash
# Soak benchmark: the host's heap in use (glibc, after malloc_trim) over CREATE and CLOSE
# pairs of tiny.zip, each pane listed before it is closed; after 1,000 pairs to warm up, then
# every 1,000. Goal: under 50 kB growth per 10,000 pairs after the first 1,000.
# Three runs: with the allocator's per-thread caches off, which shows what the host keeps
# alive; as deployed, where the chunks that those caches hold count as in use until each cache
# is full (a bounded rise over the first few thousand pairs); and the whole pane
# (scripts/wholepane.sh: every remote switch on, the sample account and configuration,
# pictures from a loopback server) with the caches off.
# Usage: bench/soak.sh [PAIRS]   (default 11,000)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build/plain"

source "$top/bench/prepare.sh"
prepare_bench bench_soak arcpane-account
source "$top/scripts/wholepane.sh"

soak="$build/bench/soak/bench_soak"
no_caches=glibc.malloc.tcache_count=0
echo "thread caches off:"
GLIBC_TUNABLES="$no_caches" headless "$soak" "$data/tiny.zip" "$@"
echo "as deployed:"
headless "$soak" "$data/tiny.zip" "$@"

trap whole_pane_stop_server EXIT
whole_pane_site "$data/whole-pane/site"
whole_pane_start_server "$data/whole-pane/site"
home="$data/whole-pane/home"
whole_pane_home "$home" "$whole_pane_base"
echo "whole pane, thread caches off:"
GLIBC_TUNABLES="$no_caches" headless "$soak" --home "$home" "$data/tiny.zip" "$@"

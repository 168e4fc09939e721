#!/usr/bin/env bash
# Soak benchmark: the host's heap in use (glibc, after malloc_trim) over CREATE and CLOSE
# pairs of tiny.zip, each pane listed before it is closed; after 1,000 pairs to warm up, then
# every 1,000. Goal: under 50 kB growth per 10,000 pairs after the first 1,000.
# Two runs: with the allocator's per-thread caches off, which shows what the host keeps alive,
# and as deployed, where the chunks that those caches hold count as in use until each cache is
# full (a bounded rise over the first few thousand pairs).
# Usage: bench/soak.sh [PAIRS]   (default 11,000)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

source "$top/bench/prepare.sh"
prepare_bench bench_soak

soak="$top/build/plain/bench/soak/bench_soak"
echo "thread caches off:"
GLIBC_TUNABLES=glibc.malloc.tcache_count=0 headless "$soak" "$data/tiny.zip" "$@"
echo "as deployed:"
headless "$soak" "$data/tiny.zip" "$@"

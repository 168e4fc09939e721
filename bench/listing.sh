#!/usr/bin/env bash
# Times arcpane-list against `bsdtar -tf` on generated archives (made once, kept in
# build/bench) and reports its memory per entry. Usage: bench/listing.sh [RUNS]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-15}"
lister="$top/build/plain/tools/arcpane-list"

source "$top/bench/prepare.sh"
prepare_bench arcpane-list

: > "$data/empty"
baseline_kib="$(env -u TZ /usr/bin/time -f %M "$lister" "$data/empty" 2>&1 >/dev/null)"

printf '%-14s %8s %9s %9s %6s %6s %10s %6s %6s %11s %11s\n' archive nodes list_ms bsdtar_ms ratio goal \
  tz_bsdtar ratio goal peak_B/node tree_B/node
for archive in tree.zip tree.tar.gz tree20k.7z flat.zip; do
  path="$data/$archive"
  case "$archive" in
    *.zip) goal=1.0 tz_goal=2.0 ;;
    *.7z) goal=1.5 tz_goal= ;;
    *.tar.gz) goal=2.2 tz_goal= ;;
  esac
  commands=("env -u TZ $lister $path" "env -u TZ bsdtar -tf $path")
  [ -n "$tz_goal" ] && commands+=("env TZ=:/etc/localtime bsdtar -tf $path")
  hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$data/$archive.json" "${commands[@]}" >/dev/null
  stats="$(env -u TZ /usr/bin/time -f 'peak: %M' "$lister" --stats "$path" 2>&1)"
  python3 - "$data/$archive.json" "$archive" "$goal" "$tz_goal" "$baseline_kib" "$stats" <<'PY'
import json, re, sys
results, archive, goal, tz_goal, baseline, stats = sys.argv[1:]
medians = [r["median"] * 1000 for r in json.load(open(results))["results"]]
nodes = int(re.search(r"nodes: (\d+)", stats).group(1))
tree = float(re.search(r"\(([\d.]+) per node\)", stats).group(1))
peak = (int(re.search(r"peak: (\d+)", stats).group(1)) - int(baseline)) * 1024 / nodes
tz = f"{medians[2]:10.0f} {medians[0] / medians[2]:6.2f} {tz_goal:>6}" if tz_goal else f"{'-':>10} {'-':>6} {'-':>6}"
print(f"{archive:<14} {nodes:8d} {medians[0]:9.0f} {medians[1]:9.0f} {medians[0] / medians[1]:6.2f} {goal:>6} {tz} "
      f"{peak:11.0f} {tree:11.1f}")
PY
done
echo "times are medians of $runs runs; ratio = arcpane-list / bsdtar -tf (tz_bsdtar: run with TZ=:/etc/localtime);"
echo "peak_B/node: peak resident memory above listing an empty file, per tree node; tree_B/node: heap the tree holds"

#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build/fuzz and runs each for SECONDS seconds, from a corpus in build/fuzz/corpus/<target>
# that grows from run to run and is seeded with generated archives, names, command lines and
# requests and with the shared archive fixtures. An input that fails is written to
# build/fuzz/findings/<target>/; once mended, keep it in tests/fuzz/<target>/, where the
# normal test run replays it.
# Usage: scripts/fuzz.sh SECONDS [TARGET...]   (targets: listing namecharset commandline
# piperequest; all by default)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}"
shift
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(listing namecharset commandline piperequest)
build="$top/build/fuzz"

"$top/scripts/setup.sh" >/dev/null
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DARCPANE_SANITIZE=address,undefined \
  -DARCPANE_FUZZ=ON >/dev/null
cmake --build "$build" -j 4 --target "${targets[@]/#/fuzz_}" >/dev/null

ARCPANE_FIXTURES="$(cat "$build/tests/fuzz/fixtures")" \
  python3 "$top/tests/fuzz/seeds.py" "$build/seeds"

export LC_ALL=C.UTF-8
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  log="$build/logs/$target.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  dictionary=()
  [ -f "$top/tests/fuzz/$target.dict" ] && dictionary=(-dict="$top/tests/fuzz/$target.dict")
  set +e
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    "${dictionary[@]}" -artifact_prefix="$findings/" "$corpus" "$build/seeds/$target" \
    >"$log" 2>&1
  result=$?
  set -e
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
  found="$(find "$findings" -type f | wc -l)"
  echo "fuzz: $target: ${runs:-?} inputs in ${seconds} s, ${speed:-?} exec/s, exit $result," \
    "$found finding(s) in $findings (log $log)"
  [ "$result" -eq 0 ] || status=1
done
exit "$status"

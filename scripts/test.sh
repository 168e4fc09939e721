#!/usr/bin/env bash
# Sets up, checks that the C++ sources are formatted, builds the project plainly, with
# AddressSanitizer and UndefinedBehaviorSanitizer, and with ThreadSanitizer, and runs the tests
# of each build under a private X server.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/setup.sh"

# Every tracked C++ file as clang-format, with the repository's .clang-format, leaves it.
git -C "$top" ls-files -z '*.cpp' '*.h' | (cd "$top" && xargs -0 clang-format --dry-run --Werror)
echo "test: formatting checked"

jobs="$(nproc)"
export LC_ALL=C.UTF-8
# No strict_string_checks: libxkbcommon-x11 hands counted X atom names to strndup,
# which that check reports as an overflow in every program that opens the X server.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$top/tests/tsan.supp"

build() { # name sanitizers
  cmake -S "$top" -B "$top/build/$1" -G Ninja -DARCPANE_SANITIZE="$2" >/dev/null
  cmake --build "$top/build/$1" -j "$jobs"
}
# -noreset: the tests share this server, and one that connects while the server resets after
# its last client left is turned away.
run_tests() { # name [ctest args...]
  local name="$1"; shift
  xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp -noreset" \
    ctest --test-dir "$top/build/$name" -j "$jobs" --output-on-failure "$@"
}

build plain ""
run_tests plain
build asan "address,undefined"
run_tests asan
build tsan "thread"
run_tests tsan -L tsan
echo "test: all builds passed"

#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite: the logic tests,
# the window tests under a private Xvfb, the real-sound test on a private sound
# server, and the whole suite again built with address and undefined-behaviour
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

# When a run fails, its failed cases and their first lines of evidence are
# repeated at the very end, where a reader of only the run's last lines sees them.
failures() {
  local log=$1/Testing/Temporary/LastTest.log
  [ -f "$log" ] || return 0
  echo "test: what failed in $1, once more:"
  grep -E -A8 ': Failure$|ERROR: AddressSanitizer|runtime error:|^\[  FAILED  \] [A-Za-z]|^FAIL|^not ok|Traceback' "$log" | head -120 || true
}
run_ctest() {
  local dir=$1
  shift
  (cd "$dir" && "$@" ctest --output-on-failure --timeout 300) || { failures "$dir"; return 1; }
}

scripts/setup.sh build
run_ctest build
if [ "${MELVORA_SKIP_SANITIZERS:-0}" != "1" ]; then
  echo "test: again with sanitizers"
  scripts/setup.sh build-sanitize -DMELVORA_SANITIZE=ON -DMELVORA_BENCH=OFF
  # The logic's own memory is checked for leaks; in the Qt runs the system
  # libraries' one-off allocations (D-Bus, fontconfig) would only be noise.
  ASAN_OPTIONS=detect_leaks=1 build-sanitize/tests/logic_tests --gtest_brief=1
  ASAN_OPTIONS=detect_leaks=1 build-sanitize/tests/storm_tests --gtest_brief=1
  run_ctest build-sanitize env ASAN_OPTIONS=detect_leaks=0
fi

#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite: the logic tests,
# the window tests under a private Xvfb, the real-sound test on a private sound
# server, and the whole suite again built with address and undefined-behaviour
# sanitizers.
#
# The tests run side by side, as many at once as there are processors
# (MELVORA_TEST_JOBS changes it): each test that needs a display, a sound
# server or an accessibility bus starts a private one of its own. On a machine
# of eight processors or more the sanitizers' pass is built while the first
# pass runs, and runs beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${MELVORA_TEST_JOBS:-$(nproc)}
sanitize=1
[ "${MELVORA_SKIP_SANITIZERS:-0}" = "1" ] && sanitize=0
side_by_side=0
[ "$sanitize" = 1 ] && [ "$jobs" -ge 8 ] && side_by_side=1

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
  (cd "$dir" && "$@" ctest --output-on-failure --timeout 300 -j "$jobs") || { failures "$dir"; return 1; }
}
build_sanitized() {
  scripts/setup.sh build-sanitize -DMELVORA_SANITIZE=ON -DMELVORA_BENCH=OFF
}
test_sanitized() {
  # The logic's own memory is checked for leaks; in the Qt runs the system
  # libraries' one-off allocations (D-Bus, fontconfig) would only be noise.
  ASAN_OPTIONS=detect_leaks=1 build-sanitize/tests/logic_tests --gtest_brief=1 &&
    ASAN_OPTIONS=detect_leaks=1 build-sanitize/tests/storm_tests --gtest_brief=1 &&
    run_ctest build-sanitize env ASAN_OPTIONS=detect_leaks=0
}

scripts/setup.sh build
if [ "$side_by_side" = 0 ]; then
  run_ctest build
  if [ "$sanitize" = 1 ]; then
    echo "test: again with sanitizers"
    build_sanitized
    test_sanitized
  fi
  exit 0
fi

# Both passes at once: the first pass's lines are kept in a file and shown
# whole when it ends, so that the two never interleave.
mkdir -p build/Testing
first=build/Testing/first-pass.out
run_ctest build >"$first" 2>&1 &
first_pid=$!
status=0
echo "test: the first pass runs; the sanitizers' pass is built beside it"
if build_sanitized; then
  echo "test: again with sanitizers, beside the first pass"
  test_sanitized || status=1
else
  status=1
fi
wait "$first_pid" || status=1
echo "test: the first pass:"
cat "$first"
if [ "$status" != 0 ]; then
  echo "test: the whole suite did not pass (the first pass's summary is just above, the sanitizers' before it)"
fi
exit "$status"

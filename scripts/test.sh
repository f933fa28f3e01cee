#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite: the logic tests,
# the window tests under a private Xvfb, the real-sound test on a private sound
# server, and the whole suite again built with address and undefined-behaviour
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
(cd build && ctest --output-on-failure --timeout 300)
if [ "${MELVORA_SKIP_SANITIZERS:-0}" != "1" ]; then
  echo "test: again with sanitizers"
  scripts/setup.sh build-sanitize -DMELVORA_SANITIZE=ON -DMELVORA_BENCH=OFF
  # The logic's own memory is checked for leaks; in the Qt runs the system
  # libraries' one-off allocations (D-Bus, fontconfig) would only be noise.
  ASAN_OPTIONS=detect_leaks=1 build-sanitize/tests/logic_tests --gtest_brief=1
  ASAN_OPTIONS=detect_leaks=1 build-sanitize/tests/storm_tests --gtest_brief=1
  (cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --timeout 300)
fi

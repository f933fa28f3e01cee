#!/usr/bin/env bash
# The long lesson: 45 minutes (or MINUTES) with one switch and the voice, at a
# pupil's pace (a 1.5 s scanning interval, presses a moment after the
# highlight arrives), through the built program; the same checks as the
# lesson in the test suite (tests/journey/lesson.py), and at the end the
# presses, the seconds and the phrases heard. Not run by ctest.
#
# Usage: bench/lesson.sh BUILD_DIR [MINUTES] [PACE] [KEEP_DIR]
# KEEP_DIR receives the recording, the program's messages and the phrase log.
set -euo pipefail
build="$(cd "$1" && pwd)"
minutes="${2:-45}"
pace="${3:-1.5}"
exec /usr/bin/python3 -B "$(dirname "$0")/../tests/journey/lesson.py" "$build/melvora" \
    --minutes "$minutes" --pace "$pace" --seed "${MELVORA_LESSON_SEED:-1}" ${4:+--keep "$4"}

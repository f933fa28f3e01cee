#!/usr/bin/env bash
# The test session itself (tests/session.sh and tests/session.py): sessions
# started side by side get displays and sound servers of their own, each with
# its window manager and accessibility bus, and when they end nothing they
# started is left running and their folders are gone, also when the script
# that started one is ended by a signal.
#
#   session_test.sh
#
# One line per check ("ok - ..." / "not ok - ..."); exit 1 if any failed.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/melvora-session-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok - $what"; else echo "not ok - $what"; failures=$((failures + 1)); fi
}

# One session in a subshell: it writes what it has, then waits for "go" to end.
# one <name> <options...>
one() {
    local name=$1
    shift
    (
        # shellcheck source=session.sh
        . "$here/session.sh"
        session_start "$@" || { echo failed >"$work/$name.failed"; exit 1; }
        {
            echo "display=$DISPLAY"
            echo "dir=$SESSION_DIR"
            echo "pids=${SESSION_PIDS[*]}"
            echo "pulse=${PULSE_SERVER:-}"
            if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then echo "wm=yes"; fi
            if [ -n "${PULSE_SERVER:-}" ] && timeout 5 pactl info >/dev/null 2>&1; then echo "sound=yes"; fi
            if [ -n "${SESSION_A11Y_BUS:-}" ] && _session_has_owner --bus="$SESSION_A11Y_BUS" org.a11y.atspi.Registry; then
                echo "a11y=yes"
            fi
        } >"$work/$name.tmp"
        mv "$work/$name.tmp" "$work/$name.info"
        while [ ! -e "$work/$name.go" ]; do sleep 0.05; done
    ) &
    echo $! >"$work/$name.pid"
}
field() { sed -n "s/^$2=//p" "$work/$1.info"; }
ready() { [ -e "$work/$1.info" ] || [ -e "$work/$1.failed" ]; }
wait_ready() {
    local i
    for ((i = 0; i < 300; i++)); do ready "$1" && return 0; sleep 0.1; done
    return 1
}
none_alive() {
    local p
    for p in "$@"; do
        [ -z "$(ps -o stat= -p "$p" 2>/dev/null | grep -v Z)" ] || return 1
    done
}

one a --pulse --a11y --home
one b --pulse --a11y --home
one c --no-wm
for s in a b c; do
    check "session $s starts" wait_ready "$s"
    check "session $s says what it started" test -e "$work/$s.info"
done
[ -e "$work/a.info" ] && [ -e "$work/b.info" ] && [ -e "$work/c.info" ] || { echo "# sessions did not start"; exit 1; }
check "three sessions side by side have three displays" \
    test "$(printf '%s\n' "$(field a display)" "$(field b display)" "$(field c display)" | sort -u | wc -l)" = 3
check "and two sound servers of their own" test "$(field a pulse)" != "$(field b pulse)"
for s in a b; do
    check "session $s has its window manager, its sound server and its accessibility registry" \
        test "$(field "$s" wm)$(field "$s" sound)$(field "$s" a11y)" = yesyesyes
done
check "a session asked for no window manager has none" test -z "$(field c wm)"

# a and c end by themselves, b by a signal to the script that started it.
touch "$work/a.go" "$work/c.go"
wait "$(cat "$work/a.pid")" "$(cat "$work/c.pid")"
kill -TERM "$(cat "$work/b.pid")"
wait "$(cat "$work/b.pid")" 2>/dev/null
for s in a b c; do
    # shellcheck disable=SC2046  # the pids are words
    check "session $s left nothing running of what it started" none_alive $(field "$s" pids)
    check "session $s removed its folder" test ! -e "$(field "$s" dir)"
done

# The Python twin: the same, from a Python harness.
if /usr/bin/python3 - "$here" <<'PY'; then
import os, subprocess, sys
sys.path.insert(0, sys.argv[1])
import session
with session.Session(pulse=True, a11y=True, home=True, repeat=True) as s:
    pids = [p.pid for p in s.procs]
    folder = s.dir
    assert subprocess.run(["pactl", "info"], capture_output=True).returncode == 0, "no sound server"
    assert b"window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                          capture_output=True).stdout, "no window manager"
    wav = s.path("r.wav")
    s.record(wav)
    assert os.path.getsize(wav) > 4096, "nothing recorded"
assert not any(session.alive(p) for p in pids), "something it started still runs"
assert not os.path.exists(folder), "its folder is still there"
PY
    echo "ok - the Python twin starts the same session and ends all of it"
else
    echo "not ok - the Python twin starts the same session and ends all of it"
    failures=$((failures + 1))
fi
exit $((failures > 0))

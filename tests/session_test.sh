#!/usr/bin/env bash
# The test session itself (tests/session.sh, and tests/session.py on it): sessions
# started side by side get displays and sound servers of their own, each with
# its window manager and accessibility bus, and when they end nothing they
# started is left running and their folders are gone, also when the script
# that started one is ended by a signal.
#
#   session_test.sh
#
# Needs sox and xkbbell (x11-xkb-utils) for the sound server's checks.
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

# The sound server as the sound tests use it: the X bell rung into the sink,
# the server stopped, let go on, killed and started again at the same address
# while a recording runs, and a session with no sound server at all.
(
    failures=0
    # shellcheck source=session.sh
    . "$here/session.sh"
    sox -n -r 44100 -c 2 -b 16 "$work/bell.wav" synth 0.25 sine 880 vol 0.5
    answers() { timeout 2 pactl info >/dev/null 2>&1; }
    rms() { sox "$1" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'; }
    length() { sox "$1" -n stat 2>&1 | awk '/^Length/ {print $3}'; }
    if ! session_start --pulse --no-wm --screen 320x240 --bell "$work/bell.wav"; then
        echo "not ok - a session with a sound server and the X bell starts"
        exit 1
    fi
    echo "ok - a session with a sound server and the X bell starts"
    check "the address of a sound server that is not there is no sound server" \
        sh -c "! PULSE_SERVER='$SESSION_NO_SOUND' timeout 5 pactl info >/dev/null 2>&1"
    session_record "$work/bell-rec.wav"
    started=$(date +%s%N)
    xkbbell >/dev/null 2>&1
    session_record_end 1
    check "the recording holds everything until it is ended and a second more" \
        awk -v l="$(length "$work/bell-rec.wav")" -v s="$((($(date +%s%N) - started) / 1000000))" \
        'BEGIN {exit !(l * 1000 >= s - 100)}'
    check "the X bell rings in the sink" awk -v r="$(rms "$work/bell-rec.wav")" 'BEGIN {exit !(r > 0.05)}'
    check "the recorder is ended with the recording" sh -c "! ps -o stat= -p $SESSION_RECORDER | grep -qv Z"
    first=$SESSION_PULSE_PID
    session_pulse_freeze
    check "a stopped sound server answers nothing" sh -c '! timeout 2 pactl info >/dev/null 2>&1'
    check "and answers again once it goes on" session_pulse_thaw
    session_pulse_kill
    check "a killed sound server is gone" sh -c "! ps -o stat= -p $first | grep -qv Z"
    check "and nothing answers at its address" sh -c '! timeout 2 pactl info >/dev/null 2>&1'
    check "a sound server started again answers at the same address" session_pulse_restart
    check "with a new process" test "$SESSION_PULSE_PID" != "$first"
    check "and the X bell" sh -c 'pactl list short modules | grep -q module-x11-bell'
    session_record "$work/again.wav"
    xkbbell >/dev/null 2>&1
    session_record_end 0.5
    check "the bell rings in the new server's sink" awk -v r="$(rms "$work/again.wav")" 'BEGIN {exit !(r > 0.05)}'
    last=$SESSION_PULSE_PID
    session_pulse_freeze
    session_stop
    check "a stopped sound server is ended with its session" sh -c "! ps -o stat= -p $last | grep -qv Z"

    session_start --no-wm --no-sound || { echo "not ok - a session with no sound server starts"; exit 1; }
    check "a session with no sound server has none for its programs" \
        test "$PULSE_SERVER" = "$SESSION_NO_SOUND" -a -z "${SESSION_PULSE_PID:-}"
    check "and no program of it reaches one" sh -c '! timeout 5 pactl info >/dev/null 2>&1'
    session_stop
    exit "$failures"
) >"$work/sound.out"
sound_failures=$?
cat "$work/sound.out"
failures=$((failures + sound_failures))

# The Python side: the same session, kept by session.sh for a Python harness;
# its sound server handled from Python; everything ended with it, also when
# the harness itself is killed and can end nothing.
py_check() {
    local what=$1
    shift
    if /usr/bin/python3 - "$here" "$@"; then echo "ok - $what"; else
        echo "not ok - $what"
        failures=$((failures + 1))
    fi
}
py_check "a Python harness starts the same session and ends all of it" <<'PY'
import os, subprocess, sys
sys.path.insert(0, sys.argv[1])
import session
def answers():
    return subprocess.run(["pactl", "info"], capture_output=True, timeout=5).returncode == 0
with session.Session(pulse=True, a11y=True, home=True, repeat=True) as s:
    pids = s.pids()
    folder = s.dir
    assert os.environ["DISPLAY"] == s.display and os.environ["HOME"].startswith(folder), "no environment"
    assert answers(), "no sound server"
    assert b"window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                          capture_output=True).stdout, "no window manager"
    assert s.a11y_bus, "no accessibility bus"
    wav = s.path("r.wav")
    s.record(wav)
    assert os.path.getsize(wav) > 4096, "nothing recorded"
    first = s.pulse_pid
    s.pulse_kill()
    assert not answers() and not session.alive(int(first)), "the sound server outlived its end"
    s.pulse_restart()
    assert answers() and s.pulse_pid != first, "no new sound server at the same address"
    pids += s.pids()
    sleeper = s.spawn(["sleep", "600"], "sleep.log")
assert not any(session.alive(p) for p in pids + [sleeper.pid]), "something it started still runs"
assert not os.path.exists(folder), "its folder is still there"
PY
py_check "a Python harness killed outright leaves nothing of its session running" <<'PY'
import os, subprocess, sys
sys.path.insert(0, sys.argv[1])
import session
# The harness in a process of its own, standing still once it has its session.
child = subprocess.Popen([sys.executable, "-c", """
import sys, time
sys.path.insert(0, sys.argv[1])
import session
s = session.Session(pulse=True, a11y=True)
print(s.dir, *s.pids(), flush=True)
time.sleep(600)
""", sys.argv[1]], stdout=subprocess.PIPE)
words = child.stdout.readline().split()
assert words, "the harness's session did not start"
folder, pids = words[0].decode(), [int(w) for w in words[1:]]
assert len(pids) >= 5 and all(map(session.alive, pids)), "the session does not run"
child.kill()
child.wait()
session.wait_for(lambda: not any(map(session.alive, pids)), 20, what="the session to end")
session.wait_for(lambda: not os.path.exists(folder), 5, what="its folder to go")
PY
py_check "a Python session with no window manager and no sound server has neither" <<'PY'
import os, subprocess, sys
sys.path.insert(0, sys.argv[1])
import session
with session.Session(wm=False, no_sound=True, screen="320x240") as s:
    assert b"window id" not in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                              capture_output=True).stdout, "a window manager"
    assert os.environ["PULSE_SERVER"] == os.environ["SESSION_NO_SOUND"], "a sound server's address"
    assert subprocess.run(["pactl", "info"], capture_output=True, timeout=10).returncode != 0, "a sound server"
PY
exit $((failures > 0))

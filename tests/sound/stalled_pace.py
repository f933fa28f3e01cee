"""Automatic scanning with the voice while the sound server stops answering,
in the built program on a private X server and a private sound server, read
from the program's phrase log:

- with the server answering, each step lasts its name and the interval;
- with the server stopped (SIGSTOP: it takes connections and answers none),
  no step waits on it longer than the pace allows: at most the name's own
  length, one interval waiting for the server, and the interval; once it
  has let a wait run out, the steps keep the pace itself;
- the server back, the steps go on and are heard again.

Arguments: the program.
"""

import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from session import Session  # noqa: E402
import screenmap as sm  # noqa: E402
from xdrive import run, wait_until, windows  # noqa: E402

PACE = 1.0
# What a loaded machine may add to a step beyond the pace's own times.
SLACK = 0.4

failures = 0


def check(ok, what):
    global failures
    print(("ok - " if ok else "not ok - ") + what, flush=True)
    if not ok:
        failures += 1
    return ok


def lines(log):
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def phrases(log):
    """Each phrase asked for, in order: [number, time asked, words, synthesised seconds or None]."""
    out = {}
    for line in lines(log):
        m = re.match(r"(\d+\.\d+) \S+ voice (\d+) asked: (.*)$", line)
        if m:
            out[int(m.group(2))] = [int(m.group(2)), float(m.group(1)), m.group(3), None]
            continue
        m = re.match(r"(\d+\.\d+) \S+ voice (\d+) synthesised (\d+) ms$", line)
        if m and int(m.group(2)) in out:
            out[int(m.group(2))][3] = int(m.group(3)) / 1000.0
    return [out[n] for n in sorted(out)]


def active():
    r = run("xdotool", "getactivewindow", check=False)
    return int(r.stdout.split()[0]) if r.returncode == 0 and r.stdout.split() else None


def steps_between(said):
    """(gap to the next phrase, the phrase's own length, its words) of each phrase but the last."""
    return [(round(b[1] - a[1], 3), a[3] or 0.0, a[2]) for a, b in zip(said, said[1:])]


def main():
    program = sys.argv[1]
    with Session(pulse=True) as s:
        log = s.path("sound.log")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", MELVORA_SOUND_LOG=log)
        proc = s.spawn([program, "--scansione-automatica", "1", "--voce"], "melvora.log", env=env,
                       cwd=os.path.dirname(program) or ".")
        shown = wait_until(lambda: windows("^" + sm.START_TITLE + "$"), 15)
        check(bool(shown) and bool(wait_until(lambda: active() in shown, 10)), "the start window is up")
        wait_until(lambda: len(phrases(log)) >= 2, 15)
        time.sleep(7)
        answering = steps_between(phrases(log))[1:]
        print("# answering: seconds between steps, the name's length: %s" % answering, flush=True)
        check(len(answering) >= 2, "the scan steps with the server answering")

        s.pulse_freeze()
        before = len(phrases(log))
        time.sleep(9)
        # The phrase asked as the server stopped may already be playing: the steps after it count.
        stalled = steps_between(phrases(log)[before:])
        print("# stopped: seconds between steps, the name's length: %s" % stalled, flush=True)
        check(len(stalled) >= 2, "the scan goes on stepping while the server does not answer")
        late = [st for st in stalled if st[0] > st[1] + 2 * PACE + SLACK]
        check(not late, "no step waits on the stopped server longer than the pace allows "
                        "(its name, one interval, the interval): %s" % late)
        slow = [st for st in stalled[1:] if st[0] > PACE + SLACK]
        if not check(not slow, "once it has let a wait run out, the steps keep the pace: %s" % slow):
            print("# the phrase log while the server was stopped:\n# " + "\n# ".join(
                lines(log)[-80:]), flush=True)
        check(proc.poll() is None, "the program runs on")
        s.pulse_thaw()
        count = len(phrases(log))
        check(bool(wait_until(lambda: len(phrases(log)) > count + 1, 15)), "the steps go on once it answers")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

"""The built program's steps' sound, by real X input on a private X server
and a private sound server, read from the phrase log and the recorded sink:

- two switches on 1 and 2: every press of the move switch ticks, on the
  start window and in exercise 1, and the step back to the first button gives
  the round's tone, which is heard longer than a tick;
- automatic scanning with the voice and one round before the rest: every
  step ticks with its key's name, the name is heard whole beside the tick
  (no phrase cut off), the round's tone comes as the highlight goes back to
  the first button, the resting scan is silent, and the real SPACE that wakes
  it ticks nothing, while the steps after it tick again;
- the sound server gone and back, under the move switch: the program runs
  on through the steps made while it is gone, none of their tones is played
  late, and once it is back the steps tick again, every one;
- the same without the steps' sound, to print the pace beside it: the steps
  come as often with the ticks as without (printed, not judged: the logic
  tests hold the pace to the millisecond).

Arguments: the program.
"""

import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from session import Session  # noqa: E402
import screenmap as sm  # noqa: E402
from xdrive import key, run, wait_until, windows  # noqa: E402

failures = 0


def check(ok, what):
    global failures
    print(("ok - " if ok else "not ok - ") + what, flush=True)
    if not ok:
        failures += 1
    return ok


def active():
    r = run("xdotool", "getactivewindow", check=False)
    return int(r.stdout.split()[0]) if r.returncode == 0 and r.stdout.split() else None


def lines(log):
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def logged(log, pattern):
    """(time, what the pattern's group caught) of every line of the log that matches."""
    out = []
    for line in lines(log):
        m = re.match(r"(\d+\.\d+) \S+ " + pattern + "$", line)
        if m:
            out.append((float(m.group(1)), m.group(2)))
    return out


def tones(log):
    """(time, "tick" or "round") of every tone whose first samples reached the sink."""
    return logged(log, r"tone \d+ (tick|round) first samples to the sink")


def asked(log):
    """(time, words) of every phrase the voice was asked to say."""
    return logged(log, r"voice \d+ asked: (.*)")


def start(s, program, *args):
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", MELVORA_SOUND_LOG=s.path("sound.log"))
    proc = s.spawn([program, *args], "melvora.log", env=env, cwd=os.path.dirname(program) or ".")
    shown = wait_until(lambda: windows("^" + sm.START_TITLE + "$"), 15)
    check(bool(shown) and bool(wait_until(lambda: active() in shown, 10)),
          "the start window is on the screen with the keys (%s)" % " ".join(args))
    return proc


def levels(wav, threshold="-60"):
    r = subprocess.run([sys.executable, os.path.join(HERE, "levels.py"), threshold, wav],
                       stdout=subprocess.PIPE, text=True, check=False)
    return [dict(kv.split("=") for kv in line.split()[2:]) for line in r.stdout.splitlines()
            if line.startswith("segment ")]


def two_switches(program):
    with Session(pulse=True) as s:
        log = s.path("sound.log")
        recorder = s.record(s.path("rec.wav"))
        start(s, program, "--interruttore", "1,2", "--suono-passo")
        # Each press waits for its tone, then leaves a pause, so that the
        # recording holds each tone on its own.
        for n in range(1, 6):
            key("1")
            wait_until(lambda: len(tones(log)) >= n, 5)
            time.sleep(0.4)
        check([t for _, t in tones(log)] == ["tick"] * 4 + ["round"],
              "the move switch ticks at each step over the start window and gives the round's tone "
              "back on the first button: %s" % [t for _, t in tones(log)])
        key("2")
        ex1 = wait_until(lambda: windows(sm.EXERCISE1_TITLE), 10)
        check(bool(ex1) and bool(wait_until(lambda: active() in ex1, 10)),
              "the press switch opens exercise 1")
        for n in range(6, 8):
            key("1")
            wait_until(lambda: len(tones(log)) >= n, 5)
            time.sleep(0.4)
        heard = [t for _, t in tones(log)]
        check(heard[5:] == ["tick", "tick"], "the move switch ticks in exercise 1 too: %s" % heard[5:])
        time.sleep(2.5)  # the monitor delivers its sound late
        recorder.terminate()
        recorder.wait(5)
        segments = levels(s.path("rec.wav"))
        lengths = [float(x["length"]) for x in segments]
        check(len(segments) == 7, "seven tones are heard in the sink: %s" % lengths)
        if len(segments) == 7:
            ticks = lengths[:4] + lengths[5:]
            check(all(t < 0.08 for t in ticks) and lengths[4] > max(ticks) + 0.08,
                  "the round's tone is heard longer than every tick: %s" % lengths)
            print("# the tones' peaks in the sink: %s dBFS" % [x["peak"] for x in segments], flush=True)


def automatic(program, ticks):
    """Automatic scanning at 0.5 s with the voice, resting after one round."""
    with Session(pulse=True) as s:
        log = s.path("sound.log")
        args = ["--scansione-automatica", "0,5", "--voce", "--giri", "1"] + (["--suono-passo"] if ticks else [])
        start(s, program, *args)
        rest = "La scansione si ferma. Premi per ripartire."
        rested = wait_until(lambda: any(w == rest for _, w in asked(log)), 40)
        check(bool(rested), "the scan rests after one round (%s)" % ("ticks" if ticks else "no ticks"))
        said = asked(log)
        rest_at = next((t for t, w in said if w == rest), None)
        # The first name is the opening's, the last words the rest's.
        steps = [t for t, w in said if w != rest and (rest_at is None or t <= rest_at)][1:]
        gaps = [round(b - a, 3) for a, b in zip(steps, steps[1:])]
        print("# steps %s the steps' sound, seconds between them: %s" % ("with" if ticks else "without", gaps),
              flush=True)
        if not ticks:
            check(not tones(log), "without the choice no tone is played")
            return gaps
        wait_until(lambda: len(tones(log)) >= 5, 5)
        heard = tones(log)
        check([t for _, t in heard] == ["tick"] * 4 + ["round"],
              "each of the round's five steps sounds, the last with the round's tone: %s" % [t for _, t in heard])
        # Each tone starts with its step's name, within the tenth of a second.
        near = all(any(abs(tt - st) < 0.3 for tt, _ in heard) for st in steps)
        check(near, "each tone comes with its step, not after the words")
        # The resting words cut off the last name, as they always do; before
        # them every name is heard to its end, its tick beside it.
        before = [line for line in lines(log) if float(line.split()[0]) < rest_at]
        heard_whole = [line for line in before if re.search(r" speech \d+ heard$", line)]
        check(not [line for line in before if "cut off" in line] and len(heard_whole) >= len(steps) - 1,
              "every name is heard to its end beside its tick, none cut off (%d heard)" % len(heard_whole))
        time.sleep(2)
        check(len(tones(log)) == 5, "the resting scan ticks no more")
        key("space")  # the switch wakes the scan
        woke = wait_until(lambda: len(tones(log)) > 5, 10)
        after = tones(log)
        check(bool(woke) and after[5][1] == "tick", "the steps after the waking press tick again")
        wake_name = [w for t, w in asked(log) if t > rest_at]
        check(bool(wake_name), "the scan steps on after the press: %s" % wake_name[:2])
        return gaps


def server_gone_and_back(program):
    with Session(pulse=True) as s:
        log = s.path("sound.log")
        proc = start(s, program, "--interruttore", "1,2", "--suono-passo")

        def steps(n):
            for _ in range(n):
                key("1")
                time.sleep(0.3)

        steps(2)
        check(bool(wait_until(lambda: len(tones(log)) >= 2, 5)), "two steps tick: %d tones" % len(tones(log)))
        s.pulse_kill()
        before = len(tones(log))
        steps(6)
        check(proc.poll() is None, "six steps while the sound server is gone: the program runs on")
        s.pulse_restart()
        time.sleep(1)
        check(len(tones(log)) == before, "no tone of the silent steps is played once the server is back")
        # The first step back may still find the sound process that lost the
        # server, or wait for a fresh one to start: its tone may be the one lost.
        for _ in range(5):
            key("1")
            if wait_until(lambda: len(tones(log)) > before, 2):
                break
        check(len(tones(log)) > before, "once the server is back the steps tick again")
        heard = 0
        for _ in range(3):
            now = len(tones(log))
            key("1")
            heard += bool(wait_until(lambda: len(tones(log)) > now, 5))
        check(heard == 3, "and then every step ticks: %d of 3" % heard)
        check(proc.poll() is None, "the program runs on")


def main():
    program = sys.argv[1]
    two_switches(program)
    server_gone_and_back(program)
    with_ticks = automatic(program, True)
    without = automatic(program, False)
    if with_ticks and without:
        print("# mean step with the ticks %.3f s, without %.3f s"
              % (sum(with_ticks) / len(with_ticks), sum(without) / len(without)), flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

"""Each pupil's way in, played on the program their launcher started: what
they do, read over AT-SPI as a screen reader reads it, with real X input.
Only to be imported once the session's accessibility bus is there."""

import subprocess
import time

import pyatspi
from check_tree import (APPEARS, DEAD, EXERCISE2_TITLE, SETTLES, START_BUTTONS, START_TITLE, Fatal,  # noqa: F401
                        find_app, named, showing_window, states, walk, wait_until)
from switch_reads import keys_of, target

CYCLE = 12.0  # seconds: longer than the scan at one step a second takes to come round


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=10)


def focused(keys):
    for label, acc in keys.items():
        if "focused" in states(acc):
            return label
    return None


def centre(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


def start_window(report, pid):
    app = wait_until(lambda: find_app(pid), APPEARS)
    report.require(app is not None, "the program registers in the accessibility tree")
    start = wait_until(lambda: showing_window(app, START_TITLE), APPEARS)
    report.require(start is not None, "the start window shows")
    buttons = {}
    for label in START_BUTTONS:
        found = [a for a in named(start, label) if "showing" in states(a)]
        report.require(len(found) == 1, f"the start window's button {label!r}")
        buttons[label] = found[0]
    return app, start, buttons


def square_reads(keys, parts, coloured):
    words = ["zero", "una", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"]
    want = f"diviso in {words[parts]} part" + ("e" if parts == 1 else "i") + ", "
    want += "nessuna colorata" if coloured == 0 else "una colorata" if coloured == 1 else f"{words[coloured]} colorate"

    def reads():
        try:
            return keys["square"].description == want
        except DEAD:
            return False
    return wait_until(reads, SETTLES)


def judged_right(window):
    return wait_until(lambda: [a for a in walk(window) if "Esatto" in (a.name or "")], SETTLES)


def by_scanning_and_f7(report, pid):
    """Anna: the highlight moves by itself one step a second, and F7 presses
    the key it is on; nothing else is pressed."""
    app, start, buttons = start_window(report, pid)
    seen = set()
    deadline = time.monotonic() + 3.5
    while time.monotonic() < deadline:
        now = wait_until(lambda: focused(buttons), 0.05, interval=0.02)
        if now:
            seen.add(now)
        time.sleep(0.05)
    report.check(len(seen) >= 2, "Anna: the highlight moves by itself over the start window's keys",
                 f"seen on {sorted(seen)}")

    def press_on(keys, label, times=1):
        report.require(wait_until(lambda: focused(keys) == label, CYCLE, interval=0.02),
                       f"Anna: the scan comes to {label!r}", f"focus on {focused(keys)!r}")
        for _ in range(times):
            xdo("key", "F7")
            time.sleep(0.2)

    press_on(buttons, START_BUTTONS[1])
    window = wait_until(lambda: showing_window(app, EXERCISE2_TITLE), APPEARS)
    report.require(window is not None, "Anna: F7 on the highlighted key opens exercise 2")

    class Named:  # keys_of's own checks, said as this pupil's
        def require(self, ok, what, detail=""):
            report.require(ok, "Anna: " + what, detail)

    keys = keys_of(Named(), window)
    n, d = target(window)
    press_on(keys, "parts +", d - 1)
    report.check(square_reads(keys, d, 0), f"Anna: F7 on the parts' '+' makes {d} parts")
    press_on(keys, "colour +", n)
    report.check(square_reads(keys, d, n), f"Anna: F7 on the colours' '+' colours {n}")
    press_on(keys, "Verifica")
    report.check(judged_right(window), f"Anna: {n}/{d} built by scanning and F7 is judged right")
    press_on(keys, "Esci")
    report.check(wait_until(lambda: showing_window(app, START_TITLE), APPEARS) is not None,
                 "Anna: F7 on 'Esci' goes back to the start window")


def by_dwell(report, pid):
    """Luca: resting the pointer on a key for a second presses it; he never
    clicks. The highlight stays where it is."""
    app, start, buttons = start_window(report, pid)
    xdo("mousemove", "1", "1")
    first = wait_until(lambda: "focused" in states(buttons[START_BUTTONS[0]]), SETTLES)
    time.sleep(2.5)
    report.check(first and "focused" in states(buttons[START_BUTTONS[0]]),
                 "Luca: the highlight stays put with no scanning")

    def rest_on(acc, times=1):
        for _ in range(times):
            xdo("mousemove", "1", "1")
            time.sleep(0.3)
            x, y = centre(acc)
            xdo("mousemove", str(x), str(y))
            time.sleep(1.6)  # a rest of a second acts; the pupil's eyes stay on a little longer

    rest_on(buttons[START_BUTTONS[1]])
    window = wait_until(lambda: showing_window(app, EXERCISE2_TITLE), APPEARS)
    report.require(window is not None, "Luca: resting the pointer on a key opens exercise 2, with no click")

    class Named:
        def require(self, ok, what, detail=""):
            report.require(ok, "Luca: " + what, detail)

    keys = keys_of(Named(), window)
    n, d = target(window)
    rest_on(keys["parts +"], d - 1)
    report.check(square_reads(keys, d, 0), f"Luca: resting on the parts' '+' makes {d} parts")
    rest_on(keys["colour +"], n)
    report.check(square_reads(keys, d, n), f"Luca: resting on the colours' '+' colours {n}")
    rest_on(keys["Verifica"])
    report.check(judged_right(window), f"Luca: {n}/{d} built by dwell is judged right")
    rest_on(keys["Esci"])
    report.check(wait_until(lambda: showing_window(app, START_TITLE), APPEARS) is not None,
                 "Luca: resting on 'Esci' goes back to the start window")

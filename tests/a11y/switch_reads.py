"""One switch while a screen reader reads: every press acts once, on the key in focus.

Usage: switch_reads.py PID

The program runs as process PID with automatic scanning at one step a second.
This plays a pupil with one switch (SPACE, pressed by xdotool as a real key)
beside a screen reader: it hears every key the program gets (a keystroke
listener, as a screen reader has, which the program's accessibility bridge
must consult on every key) and reads the focused key over AT-SPI just before
each press. Several exercises 2 are built that way, each key pressed as often
as the fraction needs while the scan holds on it, a wrong answer refused three
times up to the message and the press that follows it. After each run of
presses the square must read exactly what the presses made, and the outcome
must be the one they earned. One line per check ("ok - ..." or
"not ok - ..."); the exit status is 1 if any check failed.

Needs Debian's /usr/bin/python3 with python3-pyatspi, and xdotool.
"""

import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402

from check_tree import (APPEARS, DEAD, EXERCISE2_TITLE, SETTLES, START_BUTTONS, START_TITLE,  # noqa: E402
                        Fatal, Report, buttons, children, description, find_app, fraction_of, name,
                        pump, role, showing_window, states, top, wait_until, walk)

ROUNDS = 3  # exercises built right
CYCLE = 12.0  # seconds: longer than the scan takes to come round to any key
QUICK = 0.25  # seconds between two presses of a quick pupil
LATE = 0.75  # seconds between two presses of a slow one, with the scan at one step a second


class ScreenReader:
    """What a screen reader does beside the pupil: it is told of every key
    first, and it reads the focused control whenever the focus moves."""

    def __init__(self):
        self.keys = 0
        self.read = 0
        pyatspi.Registry.registerKeystrokeListener(
            self._on_key, mask=list(pyatspi.allModifiers()),
            kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused")

    def _on_key(self, event):
        self.keys += 1
        return False  # heard, not taken: the key goes on to the program

    def _on_focus(self, event):
        try:
            if event.detail1:
                _ = (event.source.name, event.source.description, event.source.getState())
                self.read += 1
        except DEAD:
            pass


COUNTS = ["zero", "una", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"]


def switch():
    subprocess.run(["xdotool", "key", "space"], check=True, timeout=10)


class Pupil:
    def __init__(self, report, window, keys):
        self.report = report
        self.window = window
        self.keys = keys  # name -> accessible, for the keys this pupil uses
        self.presses = 0

    def focused(self):
        """The key in focus, read over AT-SPI as a screen reader reads it."""
        for label, acc in self.keys.items():
            if "focused" in states(acc):
                return label
        return None

    def wait_for(self, label):
        self.report.require(wait_until(lambda: self.focused() == label, CYCLE, interval=0.02),
                            f"the scan comes to {label!r}", f"focus on {self.focused()!r}")

    def press_on(self, label, times, late=False):
        """Waits for the scan to bring the focus to the key, then presses the
        switch `times` times, 0.05 to 0.35 s apart (`late`: 0.75 s, near the
        end of the second each press holds the focus there, while the screen
        reader may still be holding the press back), reading the focus just
        before each press. Every one of them must act on that key."""
        self.wait_for(label)
        for t in range(times):
            now = self.focused()
            self.report.require(now == label, f"before press {t + 1} on {label!r}, the focus is still there",
                                f"focus on {now!r}")
            switch()
            self.presses += 1
            time.sleep(LATE if late else random.uniform(0.05, 0.35))

    def square_reads(self, parts, coloured):
        if parts <= 0:
            want = "non diviso in parti"
        else:
            # Counted in words, with the agreement a pupil hears: "una colorata".
            want = f"diviso in {COUNTS[parts]} part" + ("e" if parts == 1 else "i") + ", "
            want += ("nessuna colorata" if coloured == 0 else "una colorata" if coloured == 1
                     else f"{COUNTS[coloured]} colorate")
        return wait_until(lambda: description(self.keys["square"]) == want, SETTLES), want

    def label_shows(self, text):
        return wait_until(lambda: [a for a in walk(self.window) if role(a) == "label" and name(a) == text],
                          SETTLES)


def keys_of(report, window):
    pluses = sorted(buttons(window, "pi\u00f9"), key=lambda a: top(a) or 0)
    minuses = sorted(buttons(window, "meno"), key=lambda a: top(a) or 0)
    report.require(len(pluses) == 2 and len(minuses) == 2, "exercise 2: two '+' and two '-' keys",
                   f"{len(pluses)} '+', {len(minuses)} '-'")
    found = {"colour +": pluses[0], "parts +": pluses[1], "colour -": minuses[0], "parts -": minuses[1]}
    for label in ("Verifica", "Nuova frazione", "Esci", "s\u00ec", "no"):
        matches = buttons(window, label) or [a for a in walk(window) if name(a).lower() == label.lower()
                                             and role(a) in {"push button", "button"}]
        report.require(len(matches) == 1, f"exercise 2: the key {label!r}", f"{len(matches)} found")
        found[label] = matches[0]
    squares = [a for a in walk(window) if role(a) == "image" and name(a) == "Quadrato"]
    report.require(len(squares) == 1, "exercise 2: the square")
    found["square"] = squares[0]
    return found


def target(window):
    fractions = [fraction_of(name(a)) for a in walk(window) if role(a) == "label" and fraction_of(name(a))]
    return fractions[0] if len(fractions) == 1 else None


def build_right(report, pupil, round_no, right_before, parts=1, leave=False, late=False):
    """Builds the fraction asked from a square of `parts` parts, checks it,
    then goes on to a new one or, with `leave`, back to the start window."""
    n, d = target(pupil.window)
    if d > parts:
        pupil.press_on("parts +", d - parts, late=late)
    ok, want = pupil.square_reads(d, 0)
    report.check(ok, f"exercise {round_no}: {max(d - parts, 0)} presses on the parts '+' make {want!r}",
                 repr(description(pupil.keys["square"])))
    pupil.press_on("colour +", n)
    ok, want = pupil.square_reads(d, n)
    report.check(ok, f"exercise {round_no}: {n} presses on the colours' '+' make {want!r}",
                 repr(description(pupil.keys["square"])))
    pupil.press_on("Verifica", 1)
    report.check(pupil.label_shows("Esatto"), f"exercise {round_no}: {n}/{d} is right: 'Esatto'")
    report.check(pupil.label_shows(f"Risposte esatte {right_before + 1}"),
                 f"exercise {round_no}: the score counts it once")
    if leave:
        pupil.press_on("Esci", 1)
        return
    pupil.press_on("Nuova frazione", 1)
    ok, _ = pupil.square_reads(0, 0)
    report.check(ok, f"exercise {round_no}: 'Nuova frazione' brings a new square, not divided",
                 repr(description(pupil.keys["square"])))


def refuse_three_times(report, pupil):
    """Two coloured of one part is never right: three refusals of help bring
    the message, which the switch closes, and the press after it acts."""
    for attempt in range(3):
        pupil.press_on("colour +", 2)
        pupil.press_on("Verifica", 1)
        report.check(pupil.label_shows("Errato"), f"refusal {attempt + 1}: 'Errato'")
        pupil.press_on("no", 1)
        if attempt < 2:
            ok, _ = pupil.square_reads(0, 0)
            report.check(ok, f"refusal {attempt + 1}: 'NO' leaves the square to build again",
                         repr(description(pupil.keys["square"])))
    app = pupil.window.parent
    box = wait_until(lambda: [w for w in children(app) if "showing" in states(w) and role(w) in
                              {"alert", "dialog"}], APPEARS)
    report.require(box, "the third refusal brings the message")
    # The switch is for the message once it is the active window with its key focused.
    report.require(wait_until(lambda: "active" in states(box[0]) and
                              [a for a in walk(box[0]) if "focused" in states(a)], SETTLES),
                   "the message takes the focus")
    switch()
    report.check(wait_until(lambda: not [w for w in children(app) if "showing" in states(w)
                                         and role(w) in {"alert", "dialog"}], SETTLES),
                 "the switch closes the message")
    pupil.wait_for("Nuova frazione")  # the answer is shown
    switch()
    ok, _ = pupil.square_reads(0, 0)
    report.check(ok, "the first press after the message acts: a new square",
                 repr(description(pupil.keys["square"])))


def main():
    if len(sys.argv) != 2 or not sys.argv[1].isdigit():
        print("usage: switch_reads.py PID", file=sys.stderr)
        return 2
    pid = int(sys.argv[1])
    report = Report()
    random.seed(pid)
    try:
        app = wait_until(lambda: find_app(pid), APPEARS)
        report.require(app is not None, "the program registers in the accessibility tree")
        reader = ScreenReader()
        start = wait_until(lambda: showing_window(app, START_TITLE), APPEARS)
        report.require(start is not None, "the start window shows")
        # The cycle passes over the menu's entries after the three buttons.
        for entry in ("Autore", "Istruzioni"):
            items = [a for a in walk(start) if name(a) == entry and role(a) == "menu item"]
            report.require(len(items) == 1, f"the start window's menu entry {entry!r}")
            report.check(wait_until(lambda: "focused" in states(items[0]), CYCLE, interval=0.02),
                         f"the scan comes to the menu entry {entry!r}, read as focused")
        second = [a for a in walk(start) if name(a) == START_BUTTONS[1]]
        report.require(len(second) == 1, "the start window's second button")
        report.require(wait_until(lambda: "focused" in states(second[0]), CYCLE, interval=0.02),
                       "the scan comes to the second button")
        # A second press soon after the one that opens a window acts in it:
        # on the parts '+', which has the focus when exercise 2 opens.
        switch()
        time.sleep(QUICK)
        switch()
        window = wait_until(lambda: showing_window(app, EXERCISE2_TITLE), APPEARS)
        report.require(window is not None, "the switch opens exercise 2")
        pupil = Pupil(report, window, keys_of(report, window))
        ok, want = pupil.square_reads(2, 0)
        report.check(ok, f"a press {QUICK} s after the one that opened the window acts there: {want!r}",
                     repr(description(pupil.keys["square"])))
        for r in range(ROUNDS - 1):
            build_right(report, pupil, r + 1, r, parts=2 if r == 0 else 1, late=r == 1)
        refuse_three_times(report, pupil)
        build_right(report, pupil, ROUNDS, ROUNDS - 1, leave=True)
        # And soon after the press that closes it, the start window takes the
        # next one: its focus is still on exercise 2, which opens again.
        time.sleep(QUICK)
        switch()
        report.check(wait_until(lambda: [w for w in children(app) if name(w) == EXERCISE2_TITLE
                                         and "showing" in states(w)] and
                                not showing_window(app, START_TITLE), APPEARS),
                     f"a press {QUICK} s after the one that closed exercise 2 opens it again")
        pump()
        print(f"# {pupil.presses + 4} presses; the screen reader heard {reader.keys} key events and "
              f"read {reader.read} focus changes", flush=True)
        report.check(reader.keys > 0, "the screen reader was told of the keys")
    except Fatal as missing:
        print(f"# stopped: the rest stands on '{missing}'", flush=True)
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())

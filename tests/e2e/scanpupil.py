"""A pupil who scans, played on the built program by real X keys: the same
pupil as tests/fakes/scanpupil.h plays on the logic. With one switch
(automatic scanning, the switch F7) the pupil presses 0.4 s after the
highlight reaches what is wanted (the row holding the key, or the key); with
two switches (1 moves, 2 presses) one press a second. The pupil sees the
highlight as a pupil does, by the keys' colour on the screen, and reads the
question (the square, the fraction to build) through the accessibility tree,
as a screen reader would. Run with Debian's /usr/bin/python3 (pyatspi).

    session = H.Session(); app = session.start_app([program] + options(...))
    pupil = Pupil(app, "one"); menu_and_back(app, pupil, start)
    open_exercise(...); fraction, seconds = exercise1(app, pupil); leave(...)
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "orca"))
import harness as H  # noqa: E402

START = "FRAZIONI DI QUANTITA' CONTINUE"
INSTRUCTIONS = "ISTRUZIONI"
LIT = (0xFF, 0xC0, 0x80)  # a key in the focus colour
REACTION = 0.4  # seconds from the highlight's arrival to the press
TWO_SWITCH_GAP = 1.0  # seconds between two presses of the two-switch pupil
NUMBERS = {"nessuna": 0, "una": 1, "un": 1, "due": 2, "tre": 3, "quattro": 4, "cinque": 5, "sei": 6, "sette": 7,
           "otto": 8, "nove": 9}
PARTS = {"mezz": 2, "terz": 3, "quart": 4, "quint": 5, "sest": 6, "settim": 7, "ottav": 8, "non": 9}


class Pupil:
    def __init__(self, app, hands):
        self.app, self.hands, self.presses = app, hands, 0
        self.last = 0.0

    def press(self, which):
        """which: 'move' or 'press'. The two-switch pupil presses once a second."""
        if self.hands == "two":
            rest = self.last + TWO_SWITCH_GAP - time.monotonic()
            if rest > 0:
                time.sleep(rest)
        self.last = time.monotonic()
        self.presses += 1
        if self.hands == "one":
            self.app.key("F7")
        else:
            self.app.key("1" if which == "move" else "2")

    def wait_then(self, since):
        """The one-switch pupil presses a reaction's time after `since`."""
        rest = since + REACTION - time.monotonic()
        if rest > 0:
            time.sleep(rest)


def lit_keys(app, window, keys):
    """The names of the keys now in the focus colour, from one grab of the window."""
    wx, wy, ww, wh = app.extents(window)
    raw = app._grab((wx, wy, ww, wh))
    lit = set()
    for name, (x, y, w, h) in keys.items():
        px, py = x - wx + 6, y - wy + h // 2
        i = 3 * (py * ww + px)
        if tuple(raw[i:i + 3]) == LIT:
            lit.add(name)
    return lit


def key_boxes(app, window):
    """Each key's box by its name; two keys of one name (exercise 2's "più" and
    "meno") are told apart by their height, "#0" on top."""
    boxes = {}
    keys = sorted((c for c in app.all(window, role="push button") if c.name), key=lambda c: app.extents(c)[1])
    for c in keys:
        n = sum(1 for k in boxes if k.split("#")[0] == c.name)
        boxes[f"{c.name}#{n}" if c.name in ("più", "meno") else c.name] = app.extents(c)
    return boxes


def exercise_window(app, number):
    return H.wait_for(lambda: next((w for t, w in app.windows().items() if t.endswith(f"continue {number}")),
                                   None), 10, what=f"exercise {number}")


def solve(app, pupil, window, wanted, done, acted=lambda: None, limit=120.0):
    """Presses until done(); wanted() names the key needed now (None: wait),
    and acted() is told of each press that made it act: a press on a lit row
    only enters it. Returns the seconds it took."""
    keys = key_boxes(app, window)
    began = time.monotonic()
    seen_at, seen = None, None
    while not done():
        if time.monotonic() - began > limit:
            raise RuntimeError("the pupil did not get there")
        target = wanted()
        if target is None:
            time.sleep(0.05)
            continue
        lit = lit_keys(app, window, keys)
        there = target in lit
        if pupil.hands == "one":
            if not there:
                seen_at, seen = None, None
                time.sleep(0.03)
                continue
            if seen != frozenset(lit):
                seen_at, seen = time.monotonic(), frozenset(lit)
            pupil.wait_then(seen_at)
            pupil.press("press")
            # The next press waits a reaction's time from now, and for the screen to show the first.
            seen_at = time.monotonic()
        else:
            pupil.press("press" if there else "move")
        if there and lit == {target}:
            acted()
        settle(app, window, keys, lit)
    return time.monotonic() - began


def settle(app, window, keys, before, timeout=REACTION - 0.1):
    """Waits, a little, for a press's effect on the highlight or the window."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        time.sleep(0.03)
        try:
            if lit_keys(app, window, keys) != before:
                return
        except Exception:
            return


def label_texts(app, window):
    return [c.name for c in app.all(window, role="label")]


def square(app, window):
    """(parts, coloured) from the square's description."""
    for c in app.all(window):
        m = re.search(r"diviso in (\w+) parti, (\w+) colorat", c.description or "")
        if m and m.group(1) in NUMBERS and m.group(2) in NUMBERS:
            return NUMBERS[m.group(1)], NUMBERS[m.group(2)]
        if c.description and "non diviso" in c.description:
            return 1, 0
    return None


def outcome(app, window):
    return next((t for t in label_texts(app, window) if t in ("Esatto", "Errato")), None)


def exercise1(app, pupil):
    """The digits of n/4, "Linea", "Verifica", each in turn."""
    window = exercise_window(app, 1)
    _, n = H.wait_for(lambda: square(app, window), 5, what="the square")
    plan = [str(n), "Linea", "4", "Verifica"]
    done = []

    def wanted():
        return plan[len(done)] if len(done) < len(plan) else None

    seconds = solve(app, pupil, window, wanted, lambda: outcome(app, window) == "Esatto",
                    acted=lambda: done.append(True))
    return f"{n}/4", seconds


def exercise2(app, pupil):
    window = exercise_window(app, 2)

    def target():
        for t in label_texts(app, window):
            m = re.search(r"(\w+) (\w+)$", t.strip())
            if m and m.group(1) in NUMBERS and m.group(2)[:-1] in PARTS:
                return NUMBERS[m.group(1)], PARTS[m.group(2)[:-1]]
        return None

    n, d = H.wait_for(target, 5, what="the fraction to build")
    # The coloured parts' row is on top, the parts' below it.
    plus_parts, minus_parts, plus_coloured, minus_coloured = "più#1", "meno#1", "più#0", "meno#0"

    def wanted():
        parts, coloured = square(app, window) or (1, 0)
        if parts < d:
            return plus_parts
        if parts > d:
            return minus_parts
        if coloured < n:
            return plus_coloured
        if coloured > n:
            return minus_coloured
        return "Verifica"

    seconds = solve(app, pupil, window, wanted, lambda: outcome(app, window) == "Esatto")
    return f"{n}/{d}", seconds


def focused_name(app, window):
    try:
        return app.focused(window)
    except Exception:
        return None


def menu_and_back(app, pupil, start):
    """From the start window's first key: the menu's "Istruzioni", then back."""
    began = time.monotonic()
    reach(app, pupil, start, "Istruzioni")
    shown = H.wait_for(lambda: app.windows().get(INSTRUCTIONS), 10, what="the instructions")
    # The instructions hold one key, "Chiudi", in focus as they open.
    H.wait_for(lambda: H.wait_for(lambda: app.find(shown, role="push button", name="Chiudi"), 5), 5,
               what="the instructions' key")
    if pupil.hands == "one":
        pupil.wait_then(time.monotonic())
    pupil.press("press")
    H.wait_for(lambda: INSTRUCTIONS not in app.windows(), 10, what="the instructions closed")
    return time.monotonic() - began


def reach(app, pupil, window, name):
    """Scans the start window to the control named `name` and presses it. The
    one-switch pupil presses a reaction's time after seeing the highlight
    arrive there; a highlight found there already may be about to leave."""
    began = time.monotonic()
    before, arrived = focused_name(app, window), None
    while True:
        if time.monotonic() - began > 60:
            raise RuntimeError(f"{name!r} never came")
        here = focused_name(app, window)
        if pupil.hands == "one":
            if here != before:
                before, arrived = here, time.monotonic()
            if here == name and arrived is not None:
                pupil.wait_then(arrived)
                pupil.press("press")
                return
            time.sleep(0.03)
        else:
            pupil.press("press" if here == name else "move")
            time.sleep(0.3)  # the focus moves in a few milliseconds; the next press waits its second
            if here == name:
                return


def open_exercise(app, pupil, start, number):
    H.wait_for(lambda: app.is_(start, "active") or focused_name(app, start), 10, what="the start window")
    reach(app, pupil, start, "SCRIVERE IL VALORE DELLE PARTI COLORATE" if number == 1
          else "COSTRUIRE LA RAPPRESENTAZIONE GRAFICA")


def leave(app, pupil, number):
    """After the right answer: the exit key, scanned to and pressed."""
    window = exercise_window(app, number)
    exit_key = "Esco" if number == 1 else "Esci"
    keys = key_boxes(app, window)
    began = time.monotonic()
    before, arrived = None, None
    while any(t.endswith(f"continue {number}") for t in app.windows()):
        if time.monotonic() - began > 60:
            raise RuntimeError("the exercise never closed")
        try:
            lit = lit_keys(app, window, keys)
        except Exception:
            time.sleep(0.05)
            continue
        there = exit_key in lit
        if pupil.hands == "one":
            if before is not None and lit != before:
                arrived = time.monotonic()
            before = lit
            if there and arrived is not None:
                pupil.wait_then(arrived)
                pupil.press("press")
                arrived = None
            time.sleep(0.03)
        else:
            pupil.press("press" if there else "move")
            time.sleep(0.3)


def options(hands, rows, pace="1"):
    """The program's options for this pupil."""
    chosen = ["--scansione-automatica", pace, "--interruttore", "F7"] if hands == "one" \
        else ["--interruttore", "1,2"]
    return chosen + (["--scansione-righe"] if rows else [])

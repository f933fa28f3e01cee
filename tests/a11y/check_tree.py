"""What a screen reader finds in the running program, read from the AT-SPI tree.

Usage: check_tree.py PID

Reads the accessibility tree of the program running as process PID the way a
screen reader does (names, roles and states over AT-SPI), and drives it with
real X keys (xdotool) between the readings: the start window, then exercise 2
opened from the keyboard, a parts key and a coloured-parts key pressed. One
line per check ("ok - ..." or "not ok - ..."); the exit status is 1 if any
check failed.

Needs Debian's /usr/bin/python3 with python3-pyatspi, and xdotool.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

START_TITLE = "FRAZIONI DI QUANTITA' CONTINUE"
EXERCISE2_TITLE = "Frazioni di quantit\u00e0 continue 2"
START_BUTTONS = (
    "SCRIVERE IL VALORE DELLE PARTI COLORATE",
    "COSTRUIRE LA  RAPPRESENTAZIONE  GRAFICA",
    # A caption spelled out letter by letter reads as its word.
    "Esci",
)
CAPTION_KEYS = ("Numeratore -->  ", "Denominatore-->")
LOCKED_AT_START = ("Verifica", "Nuova frazione", "Esci")
# Older AT-SPI calls a button "push button", newer ones "button".
BUTTON_ROLES = {"push button", "button"}

APPEARS = 10.0  # seconds for the program or a window to show up in the tree
SETTLES = 5.0  # seconds for a key's effect to reach the tree


class Fatal(Exception):
    """A step the rest of the checks stand on did not happen."""


class Report:
    def __init__(self):
        self.failed = 0

    def check(self, ok, what, detail=""):
        line = ("ok - " if ok else "not ok - ") + what
        if not ok and detail:
            line += f" ({detail})"
        print(line, flush=True)
        if not ok:
            self.failed += 1
        return ok

    def require(self, ok, what, detail=""):
        if not self.check(ok, what, detail):
            raise Fatal(what)


# --- reading the tree ------------------------------------------------------

DEAD = (GLib.GError, LookupError, RuntimeError, AttributeError)


def states(acc):
    try:
        return {pyatspi.stateToString(s) for s in acc.getState().getStates()}
    except DEAD:
        return set()


def role(acc):
    try:
        return acc.getRoleName()
    except DEAD:
        return "?"


def name(acc):
    try:
        return acc.name or ""
    except DEAD:
        return ""


def children(acc):
    try:
        count = acc.childCount
    except DEAD:
        return []
    out = []
    for i in range(count):
        try:
            child = acc.getChildAtIndex(i)
        except DEAD:
            continue
        if child is not None:
            out.append(child)
    return out


def walk(acc):
    for child in children(acc):
        yield child
        yield from walk(child)


def named(root, text):
    return [a for a in walk(root) if name(a) == text]


def top(acc):
    """Screen y of the control's upper edge."""
    try:
        return acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y
    except (DEAD + (NotImplementedError,)):
        return None


def left(acc):
    try:
        return acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x
    except (DEAD + (NotImplementedError,)):
        return None


def describe(acc):
    return f"{role(acc)} {name(acc)!r} [{' '.join(sorted(states(acc)))}]"


def describe_all(accs):
    return "; ".join(describe(a) for a in accs) if accs else "not in the tree"


def usable(acc):
    """What a screen reader announces as usable: enabled and sensitive."""
    return {"enabled", "sensitive"} <= states(acc)


def dimmed(acc):
    return not ({"enabled", "sensitive"} & states(acc))


def wait_until(predicate, timeout, interval=0.05):
    """Poll until predicate gives a true value or the time runs out; its last value."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except DEAD:
            value = None
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except DEAD:
            continue
    return None


def showing_window(app, title):
    for w in children(app):
        if name(w) == title and "showing" in states(w):
            return w
    return None


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True, timeout=10)


def buttons(root, text):
    return [a for a in named(root, text) if role(a) in BUTTON_ROLES]


# --- the journey -----------------------------------------------------------


def start_window(report, app):
    window = wait_until(lambda: showing_window(app, START_TITLE), APPEARS)
    report.require(window is not None, f"the start window {START_TITLE!r} is in the tree, showing",
                   "windows: " + describe_all(children(app)))

    found = []
    for text in START_BUTTONS:
        matches = named(window, text)
        ok = len(matches) == 1 and role(matches[0]) in BUTTON_ROLES and usable(matches[0])
        report.check(ok, f"start window: {text!r} is a button, enabled", describe_all(matches))
        found.append(matches[0] if len(matches) == 1 else None)

    # The window manager hands the keyboard over a moment after the window maps.
    first = found[0]
    if first is not None:
        wait_until(lambda: "focused" in states(first), SETTLES)
    focused = [text for text, b in zip(START_BUTTONS, found) if b is not None and "focused" in states(b)]
    report.check(focused == [START_BUTTONS[0]], f"start window: {START_BUTTONS[0]!r} alone has the focus",
                 f"focused: {focused}")

    for text in ("MELVORA.1", "Esercitazione"):
        matches = named(window, text)
        report.check(any(role(a) == "label" for a in matches), f"start window: label {text!r}",
                     describe_all(matches))
    for text in ("Autore", "Istruzioni"):
        matches = named(window, text)
        report.check(any(role(a) == "menu item" for a in matches), f"start window: menu entry {text!r}",
                     describe_all(matches))
    return window


def has_keyboard(window):
    return "active" in states(window)


def exercise2(report, app, start):
    report.require(wait_until(lambda: has_keyboard(start), SETTLES),
                   "the start window has the keyboard", describe(start))
    key("2", "Return")
    window = wait_until(lambda: showing_window(app, EXERCISE2_TITLE), APPEARS)
    report.require(window is not None, f"after 2 and ENTER, {EXERCISE2_TITLE!r} is in the tree, showing",
                   "windows: " + describe_all(children(app)))

    for text in ("+", "-"):
        matches = buttons(window, text)
        report.check(len(matches) == 2 and all(usable(a) for a in matches),
                     f"exercise 2: two {text!r} keys, both enabled", describe_all(named(window, text)))
    for text in LOCKED_AT_START:
        matches = buttons(window, text)
        report.check(len(matches) == 1 and dimmed(matches[0]),
                     f"exercise 2 at opening: {text!r} is a key reported not enabled",
                     describe_all(named(window, text)))
    # The captions sit in a frame that is disabled for good: pressing them
    # does nothing, so a screen reader must not offer them as usable.
    for text in CAPTION_KEYS:
        matches = buttons(window, text)
        report.check(len(matches) == 1 and dimmed(matches[0]),
                     f"exercise 2: caption key {text!r} is a key reported not enabled",
                     describe_all(named(window, text)))

    # The parts keys are the lower row of +/-, the coloured-parts keys the upper.
    pluses = sorted(buttons(window, "+"), key=lambda a: top(a) if top(a) is not None else 0)
    if len(pluses) != 2 or None in (top(pluses[0]), top(pluses[1])) or top(pluses[0]) == top(pluses[1]):
        report.require(False, "exercise 2: the two '+' keys lie on two rows", describe_all(pluses))
    coloured_plus, parts_plus = pluses

    wait_until(lambda: "focused" in states(parts_plus), SETTLES)
    report.check("focused" in states(parts_plus) and "focused" not in states(coloured_plus),
                 "exercise 2 at opening: the parts '+' has the focus",
                 f"parts {describe(parts_plus)}; coloured {describe(coloured_plus)}")

    report.require(wait_until(lambda: has_keyboard(window), SETTLES),
                   "the exercise 2 window has the keyboard", describe(window))

    # ENTER makes the focused parts '+' act: the square is cut in two parts.
    key("Return")
    tiles = {t: named(window, f"Parte {t}") for t in (1, 2, 3)}

    def two_parts_showing():
        shown = [t for t, accs in tiles.items() if any("showing" in states(a) for a in accs)]
        return shown == [1, 2]

    report.check(wait_until(two_parts_showing, SETTLES),
                 "after ENTER on the parts '+', the figure shows 'Parte 1' and 'Parte 2' only",
                 "; ".join(describe_all(a) for a in tiles.values()))

    key("1")
    report.check(wait_until(lambda: "focused" in states(coloured_plus), SETTLES)
                 and "focused" not in states(parts_plus),
                 "after 1, the coloured-parts '+' has the focus",
                 f"coloured {describe(coloured_plus)}; parts {describe(parts_plus)}")

    key("Return")
    verifica = buttons(window, "Verifica")
    report.check(len(verifica) == 1 and wait_until(lambda: usable(verifica[0]), SETTLES),
                 "after ENTER on the coloured-parts '+', 'Verifica' is reported enabled",
                 describe_all(verifica))
    others = [a for text in ("Nuova frazione", "Esci") for a in buttons(window, text)]
    report.check(len(others) == 2 and all(dimmed(a) for a in others),
                 "and 'Nuova frazione' and 'Esci' are still reported not enabled", describe_all(others))

    score_panel(report, window)


def score_panel(report, window):
    panels = named(window, "ELABORAZIONE")
    report.require(len(panels) == 1, "exercise 2: the score panel 'ELABORAZIONE' is in the tree",
                   describe_all(panels))
    labels = [a for a in children(panels[0]) if role(a) == "label" and top(a) is not None]
    # The counters are the row of labels under the two heading lines; the
    # operation counter is the first of them, under "Oper.".
    row_top = max((top(a) for a in labels), default=None)
    row = sorted((a for a in labels if top(a) == row_top), key=lambda a: left(a) or 0)
    headings = [name(a) for a in labels if top(a) != row_top]
    report.check(len(row) == 5 and name(row[0]) == "1" and any(h.startswith("Oper.") for h in headings),
                 "exercise 2: the operation counter under 'Oper.' reads '1'",
                 f"headings {headings}; counters {[name(a) for a in row]}")


def main():
    if len(sys.argv) != 2 or not sys.argv[1].isdigit():
        print("usage: check_tree.py PID", file=sys.stderr)
        return 2
    pid = int(sys.argv[1])
    report = Report()
    try:
        began = time.monotonic()
        app = wait_until(lambda: find_app(pid), APPEARS)
        report.require(app is not None, "the program registers in the accessibility tree",
                       f"no application with process {pid} after {APPEARS:.0f} s")
        print(f"# found in the tree after {time.monotonic() - began:.2f} s of waiting", flush=True)
        start = start_window(report, app)
        exercise2(report, app, start)
    except Fatal as missing:
        print(f"# stopped: the rest stands on '{missing}'", flush=True)
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())

"""What a screen reader finds in the running program, read from the AT-SPI tree.

Usage: check_tree.py PID

Reads the accessibility tree of the program running as process PID the way a
screen reader does (names, roles and states over AT-SPI), and drives it with
real X keys (xdotool) and through the keys' own press actions, as switch
software does, between the readings: the start window, then exercise 2
opened from the keyboard, its keys pressed, the square read, a right answer
built through the actions, each press announced as it left the square even
to a screen reader that reads late, and the outcome heard. One line
per check ("ok - ..." or "not ok - ..."); the exit status is 1 if any check
failed.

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
    "COSTRUIRE LA RAPPRESENTAZIONE GRAFICA",  # blanks said once
    # A caption spelled out letter by letter reads as its word.
    "Esci",
)
CAPTION_KEYS = ("Numeratore", "Denominatore")  # the arrows of the captions are not said
PLUS, MINUS = "pi\u00f9", "meno"  # the +/- keys, named as they are said
RIGHT_SENTENCE = "Esatto. Risposte esatte 1, errate 0"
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


class Announcements:
    """What a screen reader hears announced: every notification that shows
    itself, with its name at that moment (`heard`), and as a screen reader
    that has fallen behind reads them, only later (`read_late`)."""

    def __init__(self):
        self.heard = []
        self.sources = []
        pyatspi.Registry.registerEventListener(self._on_showing, "object:state-changed:showing")

    def _on_showing(self, event):
        try:
            if event.detail1 == 1 and event.source.getRoleName() == "notification":
                self.heard.append(event.source.name or "")
                self.sources.append(event.source)
        except DEAD:
            pass

    def read_late(self):
        heard = []
        for source in self.sources:
            try:
                heard.append(source.name or "")
            except DEAD:
                heard.append(None)
        return heard


def pump():
    """Lets the events that have arrived reach their listeners."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_until(predicate, timeout, interval=0.05):
    """Poll until predicate gives a true value or the time runs out; its last value."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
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


def description(acc):
    try:
        return acc.description or ""
    except DEAD:
        return ""


def action_names(acc):
    try:
        action = acc.queryAction()
        return [action.getName(i) for i in range(action.nActions)]
    except (DEAD + (NotImplementedError,)):
        return []


def press(acc):
    """Presses a key through its own action, as switch software does."""
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return True
    return False


WORDS = {2: "due", 3: "tre", 4: "quattro", 5: "cinque", 6: "sei", 7: "sette", 8: "otto", 9: "nove"}
WORDS[1] = "una"
NUMBERS = {"un": 1, "due": 2, "tre": 3, "quattro": 4, "cinque": 5, "sei": 6, "sette": 7, "otto": 8}
PARTS = {"mezz": 2, "terz": 3, "quart": 4, "quint": 5, "sest": 6, "settim": 7, "ottav": 8, "non": 9}


def fraction_of(words):
    """'tre quinti' -> (3, 5); None if the words are not a fraction."""
    parts = words.split()
    if len(parts) != 2 or parts[0] not in NUMBERS:
        return None
    stem = parts[1][:-1]
    return (NUMBERS[parts[0]], PARTS[stem]) if stem in PARTS else None


# --- the journey -----------------------------------------------------------


def start_window(report, app):
    window = wait_until(lambda: showing_window(app, START_TITLE), APPEARS)
    report.require(window is not None, f"the start window {START_TITLE!r} is in the tree, showing",
                   "windows: " + describe_all(children(app)))

    report.check(role(window) == "frame", "the start window is a frame", describe(window))
    pictures = [a for a in walk(window) if role(a) == "image" and name(a).startswith("Illustrazione")]
    report.check(len(pictures) == 1, "start window: the illustration is a picture with a name",
                 describe_all([a for a in walk(window) if role(a) == "image"]))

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

    report.check(role(window) == "frame", "the exercise 2 window is a frame", describe(window))
    for text in (PLUS, MINUS):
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
    pluses = sorted(buttons(window, PLUS), key=lambda a: top(a) if top(a) is not None else 0)
    if len(pluses) != 2 or None in (top(pluses[0]), top(pluses[1])) or top(pluses[0]) == top(pluses[1]):
        report.require(False, "exercise 2: the two '+' keys lie on two rows", describe_all(pluses))
    coloured_plus, parts_plus = pluses
    report.check("Ora non fa niente: il quadrato non \u00e8 ancora diviso" in description(coloured_plus),
                 "exercise 2 at opening: the coloured-parts '+' says why it does nothing yet",
                 repr(description(coloured_plus)))

    wait_until(lambda: "focused" in states(parts_plus), SETTLES)
    report.check("focused" in states(parts_plus) and "focused" not in states(coloured_plus),
                 "exercise 2 at opening: the parts '+' has the focus",
                 f"parts {describe(parts_plus)}; coloured {describe(coloured_plus)}")

    report.require(wait_until(lambda: has_keyboard(window), SETTLES),
                   "the exercise 2 window has the keyboard", describe(window))

    # ENTER makes the focused parts '+' act: the square is cut in two parts.
    squares = [a for a in walk(window) if role(a) == "image" and name(a) == "Quadrato"]
    report.require(len(squares) == 1, "exercise 2: the square is one picture 'Quadrato'",
                   describe_all([a for a in walk(window) if role(a) == "image"]))
    square = squares[0]
    report.check(not named(window, "Parte 1") and description(square) == "non diviso in parti",
                 "exercise 2 at opening: the square alone, 'non diviso in parti', its tiles out of the tree",
                 f"square {description(square)!r}; tiles {describe_all(named(window, 'Parte 1'))}")
    key("Return")
    report.check(wait_until(lambda: description(square) == "diviso in due parti, nessuna colorata", SETTLES),
                 "after ENTER on the parts '+', the square reads 'diviso in due parti, nessuna colorata'",
                 repr(description(square)))

    key("1")
    report.check(wait_until(lambda: "focused" in states(coloured_plus), SETTLES)
                 and "focused" not in states(parts_plus),
                 "after 1, the coloured-parts '+' has the focus",
                 f"coloured {describe(coloured_plus)}; parts {describe(parts_plus)}")

    key("Return")
    report.check(wait_until(lambda: description(square) == "diviso in due parti, una colorata", SETTLES),
                 "after ENTER on the coloured-parts '+', the square reads 'diviso in due parti, una colorata'",
                 repr(description(square)))
    report.check(wait_until(lambda: "Ora non fa niente" not in description(coloured_plus), SETTLES),
                 "once the square is divided, the coloured-parts '+' no longer says it does nothing",
                 repr(description(coloured_plus)))
    verifica = buttons(window, "Verifica")
    report.check(len(verifica) == 1 and wait_until(lambda: usable(verifica[0]), SETTLES),
                 "after ENTER on the coloured-parts '+', 'Verifica' is reported enabled",
                 describe_all(verifica))
    others = [a for text in ("Nuova frazione", "Esci") for a in buttons(window, text)]
    report.check(len(others) == 2 and all(dimmed(a) for a in others),
                 "and 'Nuova frazione' and 'Esci' are still reported not enabled", describe_all(others))

    score_panel(report, window)
    pressed_through_actions(report, window, square, coloured_plus, parts_plus)


def pressed_through_actions(report, window, square, coloured_plus, parts_plus):
    """Switch software presses the keys through their actions: the same as a click."""
    report.check(all(action_names(k) == ["Press"] for k in (coloured_plus, parts_plus)),
                 "exercise 2: the keys offer the action 'Press'",
                 f"{action_names(coloured_plus)} {action_names(parts_plus)}")
    for k, row in ((parts_plus, "denominatore"), (coloured_plus, "numeratore")):
        report.check(row in description(k) and "pi\u00f9" in description(k),
                     f"exercise 2: the '+' of the {row} row says what it does and its row",
                     repr(description(k)))

    fractions = [a for a in walk(window) if role(a) == "label" and fraction_of(name(a))]
    report.require(len(fractions) == 1, "exercise 2: the fraction to build is read as one fraction",
                   describe_all([a for a in walk(window) if role(a) == "label"]))
    n, d = fraction_of(name(fractions[0]))

    # A caption key sits in a frame disabled for good: its action does nothing.
    caption = buttons(window, "Denominatore")[0]
    press(caption)
    # The action answers once the click is done; a change that did come would
    # reach the tree at once, and one that does not come is looked for a while.
    time.sleep(0.3)
    report.check(description(square) == "diviso in due parti, una colorata",
                 "the caption key's action does nothing", repr(description(square)))

    # Back to nothing coloured, then the target built by actions alone. The
    # parts '-' (the one on the parts '+' row) at two parts draws them again, white.
    minus = sorted(buttons(window, MINUS), key=lambda b: abs((top(b) or 0) - (top(parts_plus) or 0)))
    report.require(len(minus) == 2, "exercise 2: the two '-' keys are found", describe_all(minus))
    press(minus[0])
    report.check(wait_until(lambda: description(square) == "diviso in due parti, nessuna colorata", SETTLES),
                 "the parts '-' pressed by its action draws the two parts again, none coloured",
                 repr(description(square)))
    # Pressed one after another, faster than a screen reader that has fallen
    # behind reads: each change must still read as that press left the square.
    late = Announcements()
    expected = []
    for parts in range(3, d + 1):
        press(parts_plus)
        expected.append(f"Il quadrato: diviso in {WORDS[parts]} parti, nessuna colorata")
    for coloured in range(1, n + 1):
        press(coloured_plus)
        expected.append(f"Il quadrato: diviso in {WORDS[d]} parti, "
                        + ("una colorata" if coloured == 1 else f"{WORDS[coloured]} colorate"))
    built = f"diviso in {WORDS[d]} parti, " + ("una colorata" if n == 1 else f"{WORDS[n]} colorate")
    report.check(wait_until(lambda: description(square) == built, SETTLES),
                 f"the target {n}/{d} built by actions: the square reads {built!r}", repr(description(square)))
    report.check(wait_until(lambda: len(late.read_late()) >= len(expected), SETTLES) and late.read_late() == expected,
                 "each press is announced as it left the square, also to a screen reader that reads late",
                 f"heard {late.read_late()}, expected {expected}")

    heard = Announcements()
    verifica = buttons(window, "Verifica")[0]
    press(verifica)
    report.check(wait_until(lambda: RIGHT_SENTENCE in heard.heard, SETTLES),
                 f"'Verifica' pressed by its action: {RIGHT_SENTENCE!r} is announced, outcome and score in one", f"heard {heard.heard}")
    esatte = [a for a in walk(window) if role(a) == "label" and name(a) == "Risposte esatte 1"]
    report.check(wait_until(lambda: [a for a in walk(window) if name(a) == "Risposte esatte 1"], SETTLES),
                 "and the score reads 'Risposte esatte 1'", describe_all(esatte))
    report.check(wait_until(lambda: dimmed(verifica), SETTLES), "after the right answer 'Verifica' is not enabled",
                 describe(verifica))
    press(verifica)
    # An announcement that does not come is listened for a while: half a second,
    # against the few milliseconds the first one took.
    time.sleep(0.5)
    pump()
    report.check(sum(h.startswith("Esatto") for h in heard.heard) == 1 and [a for a in walk(window) if name(a) == "Risposte esatte 1"],
                 "and its action then does nothing: no second check, no second announcement",
                 f"heard {heard.heard}")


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
    report.check(len(row) == 5 and name(row[0]) == "Operazione 1" and any(h.startswith("Oper.") for h in headings),
                 "exercise 2: the operation counter under 'Oper.' reads 'Operazione 1'",
                 f"headings {headings}; counters {[name(a) for a in row]}")
    report.check([name(a) for a in row[1:]] == ["Risposte esatte", "Risposte errate", "Tempo parziale",
                                                 "Tempo totale"],
                 "exercise 2: each empty score value carries its heading", f"{[name(a) for a in row]}")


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

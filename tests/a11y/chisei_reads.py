"""What a screen reader finds in "Chi sei?", read from the AT-SPI tree.

Usage: chisei_reads.py PID

The program runs as process PID with a class folder holding the profiles of
Anna Rossi, Bruno Verdi and Carla Bianchi, and no pupil named. The window
"Chi sei?" must be in the tree, showing, with the three names as buttons and
the first focused; SPACE (a real key) moves the focus, which the tree
follows; the second name pressed through its own action, as switch software
does, opens the start window.

Needs Debian's /usr/bin/python3 with python3-pyatspi, and xdotool.
"""

import sys
import time

from check_tree import (APPEARS, BUTTON_ROLES, SETTLES, START_TITLE, Fatal, Report, buttons,
                        find_app, key, press, role, showing_window, states, wait_until)

TITLE = "Chi sei?"
NAMES = ("Anna Rossi", "Bruno Verdi", "Carla Bianchi")


def main():
    if len(sys.argv) != 2 or not sys.argv[1].isdigit():
        print("usage: chisei_reads.py PID", file=sys.stderr)
        return 2
    pid = int(sys.argv[1])
    report = Report()
    try:
        app = wait_until(lambda: find_app(pid), APPEARS)
        report.require(app is not None, "the program registers in the accessibility tree")
        window = wait_until(lambda: showing_window(app, TITLE), APPEARS)
        report.require(window is not None, f"the window {TITLE!r} is in the tree, showing")
        found = [(buttons(window, n) or [None])[0] for n in NAMES]
        report.require(all(found), "each pupil's name is a button of its own",
                       f"found {[n for n, b in zip(NAMES, found) if b]}")
        report.check(all(role(b) in BUTTON_ROLES for b in found), "the names are read as buttons")
        first = wait_until(lambda: "focused" in states(found[0]), SETTLES)
        report.check(bool(first), f"{NAMES[0]!r} has the focus as the window opens")
        report.check(not buttons(window, "Altri nomi") or "showing" not in states(buttons(window, "Altri nomi")[0]),
                     "with one page, no \"Altri nomi\" is shown")
        key("space")
        moved = wait_until(lambda: "focused" in states(found[1]), SETTLES)
        report.check(bool(moved), f"SPACE moves the focus to {NAMES[1]!r}, and the tree follows")
        report.require(press(found[1]), f"{NAMES[1]!r} has a press action")
        start = wait_until(lambda: showing_window(app, START_TITLE), APPEARS)
        report.check(start is not None, "pressed through its action, the name opens the start window")
        gone = wait_until(lambda: showing_window(app, TITLE) is None, SETTLES)
        report.check(bool(gone), f"{TITLE!r} is gone from the screen")
    except Fatal as missing:
        print(f"# stopped: the rest stands on '{missing}'", flush=True)
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())

"""A screen reader hears every announcement of a long run of presses in one window.

Usage: many_notices.py PID   (run by run_a11y_test.sh)

The program keeps the words of its last few announcements as objects of their
own, and makes way for newer ones by giving the oldest new words. Here exercise
2's parts keys are pressed through their actions more than twice as many times
as announcements are kept, one press after the announcement of the one
before: each press must be heard, with its own words, and the tree must show
one notification only, the newest, after the old ones have been given new
words as after the first ones.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_tree as ct  # noqa: E402  the helpers of the main accessibility check

KEPT = 32  # the announcements the program keeps (src/platform/accessibility.h)
PRESSES = 2 * KEPT + 8


def notifications(window):
    return [a for a in ct.walk(window) if ct.role(a) == "notification"]


def square_words(parts):
    return f"Il quadrato: diviso in {ct.WORDS[parts]} parti, nessuna colorata"


def run(report, app):
    start = ct.start_window(report, app)
    report.require(ct.wait_until(lambda: ct.has_keyboard(start), ct.SETTLES), "the start window has the keyboard")
    ct.key("2", "Return")
    window = ct.wait_until(lambda: ct.showing_window(app, ct.EXERCISE2_TITLE), ct.APPEARS)
    report.require(window is not None, "exercise 2 opens")
    pluses = sorted(ct.buttons(window, ct.PLUS), key=lambda a: ct.top(a) or 0)
    minuses = sorted(ct.buttons(window, ct.MINUS), key=lambda a: ct.top(a) or 0)
    report.require(len(pluses) == 2 and len(minuses) == 2, "exercise 2's '+' and '-' keys are found")
    # The lower row is the parts'.
    plus, minus = pluses[1], minuses[1]
    heard = ct.Announcements()
    parts = 1  # not divided yet: the first '+' makes two parts
    expected = []
    missed = []
    extra = []
    trees = []
    going_up = True
    for i in range(PRESSES):
        # Up to nine parts and down to two, again and again.
        if parts == 9 or (parts == 2 and not going_up):
            going_up = not going_up
        key = plus if going_up else minus
        parts += 1 if going_up else -1
        expected.append(square_words(parts))
        before = len(heard.heard)
        ct.press(key)
        if not ct.wait_until(lambda: len(heard.heard) > before, ct.SETTLES):
            # One not heard is enough: the rest would only wait as long again.
            missed.append(i + 1)
            break
        if heard.heard[before:] != [expected[-1]]:
            extra.append(f"press {i + 1}: {heard.heard[before:]}")
        if i + 1 in (KEPT - 1, KEPT, KEPT + 1, 2 * KEPT, 2 * KEPT + 1, PRESSES):
            shown = notifications(window)
            trees.append((i + 1, [ct.name(a) for a in shown]))
    report.check(not missed, f"each of {PRESSES} presses in one window is announced",
                 f"nothing heard after press {missed[0] if missed else 0}")
    report.check(not missed and not extra and heard.heard == expected,
                 f"each of {PRESSES} announcements is heard once, with its own words as the press left the square",
                 "; ".join(extra[:3]) or f"heard {len(heard.heard)} of {PRESSES}")
    wrong = [(n, names) for n, names in trees if names != [expected[n - 1]]]
    report.check(not missed and not wrong,
                 "the tree holds one notification, the newest, also once old ones are given new words",
                 "; ".join(f"after {n} presses {len(names)}: {names[:2]}" for n, names in wrong[:3]))


def main():
    if len(sys.argv) != 2 or not sys.argv[1].isdigit():
        print("usage: many_notices.py PID", file=sys.stderr)
        return 2
    report = ct.Report()
    try:
        app = ct.wait_until(lambda: ct.find_app(int(sys.argv[1])), ct.APPEARS)
        report.require(app is not None, "the program registers in the accessibility tree")
        run(report, app)
    except ct.Fatal as missing:
        print(f"# stopped: the rest stands on '{missing}'", flush=True)
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())

"""A pupil who scans, through the built program by real X keys: by one
switch (automatic scanning, F7) or two (1 moves, 2 presses), key by key or
by rows. The pupil reaches the start window's "Istruzioni" and closes them,
then gives a right answer in each exercise and leaves it by its exit key; each
answer costs exactly the presses the logic says it costs for the fraction the
exercise drew (scan_presses, played on the logic), so that the window scans
as its logic does.

Usage: /usr/bin/python3 scanning.py PATH/TO/melvora PATH/TO/scan_presses one|two keys|rows

One switch scans at a step of two seconds here, so that a machine busy with
the rest of the suite is never too slow for the pupil's reaction; the
presses do not depend on the pace. One line per check ("ok - ..." or
"not ok - ..."); the exit status is 1 if any check failed.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scanpupil as P  # noqa: E402

H = P.H
ROUNDS = 1


def logic_presses(scan_presses, exercise, fraction, hands, rows):
    """What the logic's pupil pays for this fraction."""
    out = subprocess.run([scan_presses, str(exercise), fraction], capture_output=True, text=True,
                         check=True).stdout
    want = f"{'one switch' if hands == 'one' else 'two switches'}"
    for line in out.splitlines():
        m = re.match(rf"exercise {exercise} {re.escape(fraction)} (.+?)\s+(keys|rows): +(\d+) presses", line)
        if m and m.group(1).strip() == want and m.group(2) == ("rows" if rows else "keys"):
            return int(m.group(3))
    raise RuntimeError(f"scan_presses gave no figure for {fraction}: {out}")


def main():
    if len(sys.argv) != 5 or sys.argv[3] not in ("one", "two") or sys.argv[4] not in ("keys", "rows"):
        print(__doc__, file=sys.stderr)
        return 2
    program, scan_presses, hands, scan = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    rows = scan == "rows"
    failures = 0

    def check(ok, what):
        nonlocal failures
        print(("ok - " if ok else "not ok - ") + what, flush=True)
        failures += 0 if ok else 1

    session = H.Session()
    try:
        app = session.start_app([program] + P.options(hands, rows, pace="2"))
        start = app.find_window(P.START, timeout=10)
        pupil = P.Pupil(app, hands)
        P.menu_and_back(app, pupil, start)
        check(P.INSTRUCTIONS not in app.windows(), f"{hands} switch(es): the menu's Istruzioni opened and closed")
        for number, play in ((1, P.exercise1), (2, P.exercise2)):
            for _ in range(ROUNDS):
                P.open_exercise(app, pupil, start, number)
                pupil.presses = 0
                fraction, _seconds = play(app, pupil)
                wanted = logic_presses(scan_presses, number, fraction, hands, rows)
                check(pupil.presses == wanted,
                      f"exercise {number}, {fraction}, {scan}: right in {pupil.presses} presses "
                      f"(the logic: {wanted})")
                P.leave(app, pupil, number)
                check(not any(t.endswith(f"continue {number}") for t in app.windows()),
                      f"exercise {number}: its exit key reached and pressed")
        check(app.proc.poll() is None, "the program runs on")
    except (RuntimeError, TimeoutError, H.ProgramExited) as e:
        check(False, f"the pupil got stuck: {e}")
    finally:
        session.stop()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

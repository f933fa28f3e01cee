"""What a blind pupil hears when scanning exercise 1 by rows with two switches.

Usage: /usr/bin/python3 listen_rows.py PATH/TO/melvora

Runs Orca headless, in Italian, as listen_exercise1.py does, with the
program's two switches on 1 (move) and 2 (press) and scanning by rows. Checks
that a lit row is heard as one element, named by what it holds in the words
the voice says of it ("riga: zero uno due tre"), not as its first key; that
the move switch's next row is heard so; and that inside an entered row each
key is heard as itself. One line per check ("ok - ..." or "not ok - ..."),
then the whole transcript; the exit status is 1 if any check failed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import transcript as T  # noqa: E402
from transcript import Report, program_said, said, saying  # noqa: E402

START = "FRAZIONI DI QUANTITA' CONTINUE"
EXERCISE1 = "Frazioni di quantit\u00e0 continue 1"
FIRST_ROW = "riga: zero uno due tre"
SECOND_ROW = "riga: quattro cinque sei sette"


def main():
    if len(sys.argv) != 2:
        print("usage: listen_rows.py PATH/TO/melvora", file=sys.stderr)
        return 2
    report = Report()
    run = T.OrcaRun(audio="none", gap=0.4)
    try:
        run.start([os.path.abspath(sys.argv[1]), "--interruttore", "1,2", "--scansione-righe"], window=START,
                  until=saying("pulsante"))
        # The press switch on the start window's first button opens exercise 1.
        step = run.step("open exercise 1", ["2", "window:" + EXERCISE1], until=saying(FIRST_ROW, "Il quadrato"))
        lines = said(step)
        report.check(sum(FIRST_ROW in w for w in lines) == 1 and not any(w.startswith("0 pulsante") for w in lines),
                     f"the window opens on its first row, heard once as one element: {FIRST_ROW!r}, "
                     "not as its first key", lines)
        step = run.step("the move switch", ["1"], until=saying(SECOND_ROW))
        lines = program_said(said(step), "1")
        report.check(len(lines) == 1 and lines[0].startswith(SECOND_ROW + " "),
                     f"the next row is heard once, as one element: {SECOND_ROW!r}", lines)
        step = run.step("the press switch", ["2"], until=saying("4 pulsante"))
        lines = program_said(said(step), "2")
        report.check(lines == ["4 pulsante."] and not any("riga" in w for w in lines),
                     "entered, the row's first key is heard as itself: '4 pulsante.'", lines)
        step = run.step("the move switch in the row", ["1"], until=saying("5 pulsante"))
        lines = program_said(said(step), "1")
        report.check(lines == ["5 pulsante."], "and the next key as itself: '5 pulsante.'", lines)
    finally:
        run.stop()
        for st in run.transcript:
            T.print_step(st)
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())

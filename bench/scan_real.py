"""What a right answer costs a pupil who scans, in the real program: presses
and seconds, watched on the screen and pressed by real X keys.

Usage: /usr/bin/python3 bench/scan_real.py PATH/TO/melvora [ROUNDS [one|two keys|rows [OPTION...]]]

The pupil of tests/e2e/scanpupil.py, at a pace of one second, under a
private X server: the start window's menu, "Istruzioni" and back; ROUNDS (3
by default) right answers of each exercise, each from the window's opening
to "Esatto", by one switch and by two, key by key and by rows. The fraction
each exercise drew is printed beside its figures, to set against
`build/bench/scan_presses EXERCISE FRACTION`, which plays the same fraction
on the logic. Given the hands and the scan, only that pupil plays, with the
program's further options after them (a long lesson by rows, say, with
--voce): the program's resident memory after the first answer and after the
last is printed too.
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import scanpupil as P  # noqa: E402

H = P.H


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))


def main():
    if len(sys.argv) < 2 or len(sys.argv) == 4:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) >= 3 else 3
    pupils = [(h, r) for h in ("one", "two") for r in (False, True)]
    more = []
    if len(sys.argv) >= 5:
        pupils = [(sys.argv[3], sys.argv[4] == "rows")]
        more = sys.argv[5:]
    # A voice or the steps' sound is heard on a private sound server.
    session = H.Session(pulse=any(o.startswith(("--voce", "--suono-passo")) for o in more))
    rows_out = []
    memory = []
    try:
        for hands, rows in pupils:
            app = session.start_app([program] + P.options(hands, rows) + more)
            start = app.find_window(P.START, timeout=10)
            pupil = P.Pupil(app, hands)
            if not rows:
                t = P.menu_and_back(app, pupil, start)
                rows_out.append(("start → Istruzioni → back", hands, "keys", pupil.presses, t, ""))
            for number, play in ((1, P.exercise1), (2, P.exercise2)):
                for _ in range(rounds):
                    P.open_exercise(app, pupil, start, number)
                    pupil.presses = 0
                    fraction, t = play(app, pupil)
                    rows_out.append((f"exercise {number}", hands, "rows" if rows else "keys",
                                     pupil.presses, t, fraction))
                    P.leave(app, pupil, number)
                    print(*rows_out[-1], flush=True, file=sys.stderr)
                    memory.append(resident_kb(app.proc.pid))
            print(f"{hands} switch, {'rows' if rows else 'keys'}: resident memory {memory[0]} kB after "
                  f"the first answer, {memory[-1]} kB after the last", file=sys.stderr, flush=True)
            memory.clear()
            app.proc.kill()
            app.proc.wait()
    finally:
        session.stop()
    print("| task | hands | scan | presses | seconds | fraction |")
    print("|---|---|---|---|---|---|")
    for task, hands, scan, presses, seconds, fraction in rows_out:
        print(f"| {task} | {hands} switch{'es' if hands == 'two' else ''} | {scan} | {presses} | "
              f"{seconds:.1f} | {fraction} |")
    print()
    for task in ("exercise 1", "exercise 2"):
        for hands in ("one", "two"):
            for scan in ("keys", "rows"):
                runs = [r for r in rows_out if r[:3] == (task, hands, scan)]
                if runs:
                    print(f"{task}, {hands} switch{'es' if hands == 'two' else ''}, {scan}: median "
                          f"{statistics.median(r[3] for r in runs):.0f} presses, "
                          f"{statistics.median(r[4] for r in runs):.1f} s over {len(runs)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

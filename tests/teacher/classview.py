"""The class at a glance in the teacher's window, read over AT-SPI as a
screen reader reads it.

Usage: classview.py PATH/TO/melvora [SCREENSHOT.png]

A class of three with profiles: Anna Rossi has reached the halves, Bruno
Verdi has missed ten sevenths, Carla Neri has not practised yet. The
teacher's window (`melvora --insegnante`) opens the class view by Alt+Q: the
pupil who needs help comes first, each state is named for a screen reader,
each pupil's last day of practice is there; the teacher opens Bruno's
sevenths again for the practice that aims, and it is kept in his profile; an
answer written to the record while the view is open shows in it. One line per check ("ok - ..." or
"not ok - ..."); the exit status is 1 if any check failed.

Needs Debian's /usr/bin/python3 with python3-pyatspi, xdotool, Xvfb, openbox.
"""

import os
import subprocess
import sys
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "a11y"))

from session import Session  # noqa: E402

PUPILS = ("Anna Rossi", "Bruno Verdi", "Carla Neri")


def line(time_, pupil, session, kind, operation, asked="", answer="", parts=-1, coloured=-1, right=0, taken=0):
    fields = [time_, pupil, "aula-1", session, kind, "2", str(operation), asked, answer, str(parts), str(coloured),
              str(right), "4.0", "mouse", "3", str(taken), "0"]
    body = "\t".join(fields).encode()
    return b"MLV1\t%08x\t" % zlib.crc32(body) + body + b"\n"


def record_of_class():
    anna = [line("2026-03-02T09:0%d:00+01:00" % op, "Anna Rossi", "s1", "verifica", op, "1/2", "1/1", 2, 1, 1)
            for op in range(1, 4)]
    bruno = []
    for op in range(1, 11):
        bruno.append(line("2026-03-03T10:%02d:00+01:00" % op, "Bruno Verdi", "s2", "verifica", op, "3/7", "3/5",
                          6, 3, 0))
        bruno.append(line("2026-03-03T10:%02d:30+01:00" % op, "Bruno Verdi", "s2", "aiuto", op, taken=1))
    return {"Anna Rossi@aula-1.registro": anna, "Bruno Verdi@aula-1.registro": bruno}


class Report:
    def __init__(self):
        self.failures = 0

    def check(self, ok, what, detail=""):
        print(("ok - " if ok else "not ok - ") + what + (f" ({detail})" if detail and not ok else ""), flush=True)
        if not ok:
            self.failures += 1
        return ok


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=10)


def main():
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        print("usage: classview.py PATH/TO/melvora [SCREENSHOT.png]", file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    shot = sys.argv[2] if len(sys.argv) > 2 else None
    report = Report()
    with Session(a11y=True, home=True) as s:
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="it_IT.UTF-8")
        folder = s.mkdir("classe 3B")
        os.makedirs(os.path.join(folder, "alunni"))
        for pupil in PUPILS:
            open(os.path.join(folder, "alunni", pupil + ".conf"), "w", encoding="utf-8").write("[General]\n")
        for name, lines in record_of_class().items():
            open(os.path.join(folder, name), "wb").write(b"".join(lines))
        from check_tree import children, find_app, name, role, wait_until, walk  # noqa: E402
        teacher = subprocess.Popen([program, "--insegnante", "--registro", folder], env=env,
                                   stdout=subprocess.DEVNULL, stderr=open(s.path("teacher.log"), "w"))
        try:
            app = wait_until(lambda: find_app(teacher.pid), 15)
            if not report.check(app is not None, "the teacher's window is in the accessibility tree"):
                return 1
            wait_until(lambda: [w for w in children(app) if "Insegnante" in name(w)], 10)
            # Alt+Q: "Quadro della classe...".
            wait_until(lambda: xdo("search", "--onlyvisible", "--name", "Insegnante").stdout.strip(), 10)
            xdo("key", "--delay", "100", "alt+q")

            def view():
                found = [w for w in children(app) if "colpo d'occhio" in name(w)]
                return found[0] if found else None
            window = wait_until(view, 10)
            if not report.check(window is not None, "Alt+Q opens 'La classe a colpo d'occhio'"):
                return 1

            def table():
                found = [a for a in walk(window) if role(a) == "table"]
                if not found:
                    return None
                t = found[0].queryTable()
                return found[0] if t.nRows == 3 else None
            grid = wait_until(table, 10)
            if not report.check(grid is not None, "the class's table has a row per pupil"):
                return 1
            t = grid.queryTable()

            def cell(r, c):
                return name(t.getAccessibleAt(r, c))
            columns = [name(t.getColumnHeader(c)) if t.getColumnHeader(c) else "" for c in range(t.nColumns)]
            report.check(t.nColumns == 13 and columns[:2] == ["Alunno", "Ultimo giorno"],
                         "the columns: the pupil, the last day, then each objective", str(columns))
            report.check(cell(0, 0) == "Bruno Verdi, ha un obiettivo da aiutare",
                         "the pupil who needs help comes first, and says so", cell(0, 0))
            report.check(cell(0, 1) == "Bruno Verdi, ultimo giorno di pratica: 03/03/2026",
                         "the last day of practice, named", cell(0, 1))
            report.check(cell(0, 2 + 3 + 5) == "Bruno Verdi, Esercizio 2, denominatore 7: da aiutare",
                         "a state named for a screen reader", cell(0, 10))
            report.check(cell(1, 0) == "Anna Rossi" and
                         cell(1, 2 + 3) == "Anna Rossi, Esercizio 2, denominatore 2: raggiunto il 02/03/2026",
                         "a reached objective with its day", cell(1, 5))
            report.check(cell(2, 0) == "Carla Neri" and cell(2, 1) == "Carla Neri, ultimo giorno di pratica: mai"
                         and cell(2, 2) == "Carla Neri, Esercizio 1, 1/4: non ancora provato",
                         "a pupil with no answer yet is shown too", f"{cell(2, 0)} / {cell(2, 1)} / {cell(2, 2)}")
            # The teacher opens Bruno's sevenths again: chosen in the table, then Alt+R.
            target = t.getAccessibleAt(0, 10)
            e = target.queryComponent().getExtents(0)  # screen coordinates
            xdo("mousemove", str(e.x + e.width // 2), str(e.y + e.height // 2), "click", "1")
            time.sleep(0.3)
            xdo("key", "alt+r")
            profile = os.path.join(folder, "alunni", "Bruno Verdi.conf")
            report.check(wait_until(lambda: "riaperti=7:" in open(profile, encoding="utf-8").read(), 10),
                         "'Riapri l'obiettivo' keeps the sevenths opened again in Bruno's profile",
                         open(profile, encoding="utf-8").read())
            told = wait_until(lambda: [a for a in walk(window) if "riaperto per Bruno Verdi" in name(a)], 5)
            report.check(bool(told), "the window says the objective is opened again")
            if shot:
                win = xdo("search", "--onlyvisible", "--name", "colpo d'occhio").stdout.split()
                if win:
                    subprocess.run(["import", "-window", win[0], shot], capture_output=True, timeout=20)
            # Carla answers on another machine while the view is open.
            with open(os.path.join(folder, "Carla Neri@aula-2.registro"), "wb") as f:
                f.write(line("2026-03-04T09:00:00+01:00", "Carla Neri", "s3", "verifica", 1, "1/3", "1/2", 3, 1, 1))
            start = time.monotonic()

            def carla_read():
                try:
                    g = wait_until(table, 1)
                    tt = g.queryTable() if g else None
                    return tt and any(name(tt.getAccessibleAt(r, 1)) ==
                                      "Carla Neri, ultimo giorno di pratica: 04/03/2026" for r in range(tt.nRows))
                except Exception:
                    return False
            report.check(wait_until(carla_read, 10), "an answer written to the record shows in the open view",
                         f"after {time.monotonic() - start:.1f} s")
        finally:
            if teacher.poll() is None:
                teacher.terminate()
                try:
                    teacher.wait(5)
                except subprocess.TimeoutExpired:
                    teacher.kill()
                    teacher.wait()
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())

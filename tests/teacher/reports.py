#!/usr/bin/env python3
"""What the teacher takes away from the class folder: the report (PDF), the
export (CSV) and the workbook (XLSX), made by the program with no display
from a record written by the record's own writer.

- Their modes under umask 022: never readable by others (0640), and the
  group's to change in a folder kept by its group (chmod 2770: 0660); a
  report written over an old one readable by all is closed too.
- A workbook that cannot be written says why in Italian, nothing in English.

Usage: reports.py MELVORA RECORDWRITER
"""
import os
import stat
import subprocess
import sys
import tempfile

MELVORA, WRITER = sys.argv[1], sys.argv[2]
failures = []


def check(cond, what):
    print(("ok - " if cond else "not ok - ") + what)
    if not cond:
        failures.append(what)


def melvora(*args):
    env = dict(os.environ)
    for var in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(var, None)
    return subprocess.run([MELVORA, *args], env=env, capture_output=True, text=True, timeout=60)


def answers(folder, pupil, machine, count):
    subprocess.run([WRITER, folder, pupil, machine, str(count), "t"], check=True, capture_output=True,
                   timeout=60)


def mode(path):
    return stat.S_IMODE(os.stat(path).st_mode)


def exports(record, into):
    """The three files made into `into`; their paths."""
    made = {}
    for name, option in (("resoconto.pdf", "--resoconto"), ("risposte.csv", "--esporta"),
                         ("risposte.xlsx", "--esporta")):
        path = os.path.join(into, name)
        r = melvora("--registro", record, option, path)
        check(r.returncode == 0 and os.path.exists(path), f"{name} made in {os.path.basename(into)}: {r.stderr}")
        made[name] = path
    return made


def main():
    os.umask(0o022)
    with tempfile.TemporaryDirectory(prefix="melvora-reports-") as base:
        record = os.path.join(base, "registro")
        os.mkdir(record)
        answers(record, "Anna Rossi", "aula-3", 3)

        plain = os.path.join(base, "mine")
        os.mkdir(plain)
        for path in exports(record, plain).values():
            check(mode(path) == 0o640, f"{os.path.basename(path)} is 0640 in a folder of one's own: {mode(path):o}")

        group = os.path.join(base, "classe")
        os.mkdir(group)
        os.chmod(group, 0o2770)
        old = os.path.join(group, "risposte.csv")
        open(old, "w").write("old")
        os.chmod(old, 0o644)
        for path in exports(record, group).values():
            check(mode(path) == 0o660, f"{os.path.basename(path)} is 0660 in a group's folder: {mode(path):o}")

        r = melvora("--registro", record, "--esporta", os.path.join(base, "nessuna", "risposte.xlsx"))
        check(r.returncode == 1, f"a workbook into a missing folder fails: {r.returncode}")
        check("la cartella non c'\u00e8" in r.stderr, f"and says why in Italian: {r.stderr!r}")
        check("error" not in r.stderr.lower().replace("errori", ""), f"with no English words: {r.stderr!r}")
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

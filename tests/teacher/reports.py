#!/usr/bin/env python3
"""What the teacher takes away from the class folder: the report (PDF), the
export (CSV) and the workbook (XLSX), made by the program with no display
from a record written by the record's own writer.

- Their modes under umask 022: never readable by others (0640), and the
  group's to change in a folder kept by its group (chmod 2770: 0660); a
  report written over an old one readable by all is closed too.
- A workbook that cannot be written says why in Italian, nothing in English.
- A pupil with a code (codice= in the profile) is that code everywhere: no
  byte of the name in the PDF's text (pdftotext), the CSV or any of the
  workbook's XML (unzip); --con-nomi gives the names back.
- Run on an Italian desktop (LANG=it_IT.UTF-8), as the teacher's.
- The pages in the order a teacher sorts a class list (D'Angelo, Đorđe,
  Émile, ..., Zoë), whatever the files' names.

Usage: reports.py MELVORA RECORDWRITER
"""
import os
import stat
import subprocess
import sys
import tempfile
import zipfile

MELVORA, WRITER = sys.argv[1], sys.argv[2]
failures = []


def check(cond, what):
    print(("ok - " if cond else "not ok - ") + what)
    if not cond:
        failures.append(what)


def melvora(*args):
    env = dict(os.environ)
    for var in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_NUMERIC"):
        env.pop(var, None)
    env["LANG"] = "it_IT.UTF-8"  # the teacher's desktop, where a decimal comma lurks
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


def texts(made):
    """What each file says: the PDF's text, the CSV's bytes, the workbook's XML."""
    out = {}
    for name, path in made.items():
        if name.endswith(".pdf"):
            out[name] = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                                       check=True).stdout
        elif name.endswith(".xlsx"):
            with zipfile.ZipFile(path) as book:
                out[name] = b"".join(book.read(n) for n in book.namelist())
        else:
            out[name] = open(path, "rb").read()
    return out


def coded(base):
    record = os.path.join(base, "classe-coded")
    os.makedirs(os.path.join(record, "alunni"))
    answers(record, "Anna Rossi", "aula-3", 3)
    answers(record, "Zoe Bianchi", "aula-3", 2)
    answers(record, "Luca Verdi", "aula-1", 2)
    open(os.path.join(record, "alunni", "Anna Rossi.conf"), "w").write("[General]\ncodice=B12\n")
    open(os.path.join(record, "alunni", "Zoe Bianchi.conf"), "w").write("[General]\nvoce=s\u00ec\ncodice=A07\n")
    open(os.path.join(record, "alunni", "Luca Verdi.conf"), "w").write("[General]\nvoce=s\u00ec\n")
    out = os.path.join(base, "coded")
    os.mkdir(out)
    said = texts(exports(record, out))
    for name, text in said.items():
        for part in ("Anna", "Rossi", "Zoe", "Bianchi"):
            check(part.encode() not in text, f"no byte of a coded pupil's name ({part}) in {name}")
        for code in ("A07", "B12"):
            check(code.encode() in text, f"{code} stands for its pupil in {name}")
        check(b"Luca Verdi" in text, f"a pupil with no code keeps the name in {name}")
    pdf = said["resoconto.pdf"].decode()
    check(pdf.find("Resoconto di A07") < pdf.find("Resoconto di B12") < pdf.find("Resoconto di Luca Verdi"),
          "the pages in the order of what they show, not of the names behind the codes")
    r = melvora("--registro", record, "--resoconto", os.path.join(out, "anna.pdf"), "--alunno", "Anna Rossi")
    one = subprocess.run(["pdftotext", os.path.join(out, "anna.pdf"), "-"], capture_output=True).stdout
    check(r.returncode == 0 and b"Resoconto di B12" in one and b"Anna" not in one,
          "a report of one coded pupil, asked by name, names the code")

    named = os.path.join(base, "named")
    os.mkdir(named)
    made = {}
    for name, option in (("resoconto.pdf", "--resoconto"), ("risposte.csv", "--esporta"),
                         ("risposte.xlsx", "--esporta")):
        made[name] = os.path.join(named, name)
        r = melvora("--registro", record, option, made[name], "--con-nomi")
        check(r.returncode == 0, f"{name} with --con-nomi: {r.stderr}")
    for name, text in texts(made).items():
        check(b"Anna Rossi" in text and b"A07" not in text, f"--con-nomi puts the names back in {name}")
    r = melvora("--registro", record, "--con-nomi")
    check(r.returncode == 1 and "--con-nomi serve con --resoconto o --esporta" in r.stderr,
          f"--con-nomi alone is a mistake: {r.returncode} {r.stderr!r}")


def in_order(base):
    """The report's pages in the order a teacher sorts a class list."""
    record = os.path.join(base, "classe-ordine")
    os.mkdir(record)
    pupils = ["Zo\u00eb", "\u00c9mile", "\u0110or\u0111e", "D'Angelo", "Anna", "Nicol\u00f2", "Ugo"]
    for pupil in pupils:
        answers(record, pupil, "aula-3", 1)
    pdf = os.path.join(base, "ordine.pdf")
    r = melvora("--registro", record, "--resoconto", pdf)
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
    at = [text.find("Resoconto di " + p) for p in
          ["Anna", "D'Angelo", "\u0110or\u0111e", "\u00c9mile", "Nicol\u00f2", "Ugo", "Zo\u00eb"]]
    check(r.returncode == 0 and -1 not in at and at == sorted(at),
          f"the report's pages in the class list's order: {at}")


def main():
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
    if "it_it.utf8" not in locales:
        print("not ok - the Italian locale is missing: scripts/setup.sh makes it")
        return 1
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
        coded(base)
        in_order(base)
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

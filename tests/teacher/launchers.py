"""From the teacher's window to each pupil's lesson, through the launchers.

Usage: launchers.py PATH/TO/melvora

Two pupils have their profiles in a class folder: Anna Rossi with automatic
scanning at one step a second and a switch on F7, Luca Bianchi with dwell of
one second. The teacher's window (`melvora --insegnante`), worked by keys,
makes each one's launcher. Each launcher's Exec line is read as a desktop
reads it (the Desktop Entry quoting rules) and run as it is: the pupil's way
in must be in force from the start window on (the highlight moving by itself
and the F7 switch pressing it; the pointer's rest pressing a key with no
click), an exercise built that way must be judged right, and the answers
must be in the record under the pupil's name. One line per check ("ok - ..."
or "not ok - ..."); the exit status is 1 if any check failed.

Needs Debian's /usr/bin/python3 with python3-pyatspi, xdotool, Xvfb, openbox
and desktop-file-validate.
"""

import csv
import glob
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "a11y"))

from session import Session  # noqa: E402

PUPILS = {
    "Anna Rossi": "[General]\nscansione-automatica=1\ninterruttore=F7\n",
    "Luca Bianchi": "[General]\nsosta=1\n",
}
RESERVED = set("\"'\\><~|&;$*?#()`")


def exec_arguments(value):
    """The command of an Exec value, by the Desktop Entry rules: a string
    value's escapes first, then the quoting, then the field codes. Raises
    ValueError on anything a desktop would refuse."""
    text, i = "", 0
    while i < len(value):
        c = value[i]
        if c == "\\" and i + 1 < len(value) and value[i + 1] in "sntr\\":
            text += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}[value[i + 1]]
            i += 2
            continue
        text += c
        i += 1
    args, current, inside, i = [], None, False, 0
    while i < len(text):
        c = text[i]
        if inside:
            if c == '"':
                inside = False
            elif c == "\\":
                if i + 1 >= len(text) or text[i + 1] not in '"`$\\':
                    raise ValueError(f"a lone backslash in quotes at {i}")
                current += text[i + 1]
                i += 1
            elif c in "`$":
                raise ValueError(f"{c!r} unescaped in quotes at {i}")
            else:
                current += c
        elif c in " \t\n":
            if current is not None:
                args.append(current)
            current = None
        elif c == '"':
            inside, current = True, current or ""
        elif c in RESERVED:
            raise ValueError(f"{c!r} outside quotes at {i}")
        else:
            current = (current or "") + c
        i += 1
    if inside:
        raise ValueError("a quote left open")
    if current is not None:
        args.append(current)
    out = []
    for a in args:
        plain, j = "", 0
        while j < len(a):
            if a[j] == "%":
                if a[j + 1:j + 2] != "%":
                    raise ValueError(f"a field code in {a!r}")
                j += 1
            plain += a[j]
            j += 1
        out.append(plain)
    return out


def entry_key(path, key):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith(key + "="):
                return line[len(key) + 1:].rstrip("\n")
    return None


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=10)


def window_of(title, timeout=15):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = xdo("search", "--onlyvisible", "--name", title).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    return None


def focus_is_process(pid):
    out = xdo("getwindowfocus", "getwindowpid").stdout.strip()
    return out == str(pid)


class Fatal(Exception):
    """A step the rest of a pupil's checks stand on did not happen."""


class Report:
    def __init__(self):
        self.failures = 0

    def check(self, ok, what, detail=""):
        print(("ok - " if ok else "not ok - ") + what + (f" ({detail})" if detail and not ok else ""), flush=True)
        if not ok:
            self.failures += 1
        return ok

    def require(self, ok, what, detail=""):
        if not self.check(ok, what, detail):
            raise Fatal(what)


def make_launchers(report, program, env, class_folder, applications):
    """The teacher's window, by keys: each pupil chosen in the list, then
    "Crea l'icona" (Alt+I)."""
    teacher = subprocess.Popen([program, "--insegnante", "--registro", class_folder],
                               env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = window_of("Insegnante")
        if not report.check(window is not None, "the teacher's window opens"):
            return
        from check_tree import wait_until  # noqa: E402  (pyatspi only once the bus is there)
        report.check(wait_until(lambda: focus_is_process(teacher.pid), 10), "the teacher's window has the keys")
        names_for_a_screen_reader(report, teacher.pid)
        for index, pupil in enumerate(sorted(PUPILS)):
            xdo("key", "--delay", "80", "alt+l", "Home", *(["Down"] * index), "alt+i")
            path = os.path.join(applications, launcher_name(pupil))
            report.check(wait_until(lambda: os.path.exists(path), 10), f"'Crea l'icona' writes {pupil}'s launcher")
        xdo("key", "alt+h")  # Chiudi
        report.check(wait_until(lambda: teacher.poll() is not None, 10), "Alt+H closes the teacher's window")
    finally:
        if teacher.poll() is None:
            teacher.kill()
            teacher.wait()


def names_for_a_screen_reader(report, pid):
    """Every control of the teacher's window a screen reader reaches has a
    name; each value's field also says what it is for."""
    from check_tree import children, find_app, name, role, states, wait_until, walk  # noqa: E402
    app = wait_until(lambda: find_app(pid), 10)
    if not report.check(app is not None, "the teacher's window is in the accessibility tree"):
        return
    window = wait_until(lambda: [w for w in children(app) if "Insegnante" in name(w)], 10)
    if not report.check(bool(window), "the teacher's window is named 'MELVORA \u2013 Insegnante'"):
        return
    wanted = {"push button", "button", "text", "entry", "combo box", "list", "list box"}
    # The first pupil chosen, so that the choices' fields are there too.
    subprocess.run(["xdotool", "key", "--delay", "80", "alt+l", "Home"], timeout=10)
    fields = wait_until(lambda: [a for a in walk(window[0]) if role(a) in {"text", "entry"}
                                 and "showing" in states(a)], 10) or []
    controls = [a for a in walk(window[0]) if role(a) in wanted and "showing" in states(a)]
    nameless = [role(a) for a in controls if not name(a).strip()]
    report.check(len(controls) > 10 and not nameless, f"each of the {len(controls)} controls has a name",
                 f"nameless: {nameless}")
    described = [name(a) for a in fields if (a.description or "").find("Valori:") >= 0]
    report.check(len(fields) >= 4 and len(described) == len(fields),
                 "each value's field tells what it is for and the values it takes",
                 f"{len(described)} of {len(fields)}")
    report.check(any(name(a) == "Scansione automatica" for a in fields), "a field is 'Scansione automatica'")


def launcher_name(pupil):
    return "melvora-" + "".join(c if c.isascii() and c.isalnum() else "".join(f"_{b:02X}" for b in c.encode())
                                for c in pupil) + ".desktop"


def main():
    if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
        print("usage: launchers.py PATH/TO/melvora", file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    report = Report()
    with Session(a11y=True, home=True) as s:
        env = dict(os.environ)
        env["XDG_DATA_HOME"] = s.mkdir("data")
        desktop = os.path.join(env["HOME"], "Scrivania")
        os.makedirs(desktop)
        class_folder = s.mkdir("classe 3B")
        os.makedirs(os.path.join(class_folder, "alunni"))
        for pupil, text in PUPILS.items():
            with open(os.path.join(class_folder, "alunni", pupil + ".conf"), "w", encoding="utf-8") as f:
                f.write(text)
        applications = os.path.join(env["XDG_DATA_HOME"], "applications")
        make_launchers(report, program, env, class_folder, applications)

        import pupils  # noqa: E402  (pyatspi only once the bus is there)
        for pupil in sorted(PUPILS):
            entry = os.path.join(applications, launcher_name(pupil))
            if not os.path.exists(entry):
                report.check(False, f"{pupil}'s launcher is there")
                continue
            on_desktop = os.path.join(desktop, launcher_name(pupil))
            report.check(os.access(on_desktop, os.X_OK), f"{pupil}'s launcher is on the desktop, executable")
            valid = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
            report.check(valid.returncode == 0, f"{pupil}'s launcher passes desktop-file-validate", valid.stdout)
            report.check(entry_key(entry, "Name") == "MELVORA \u2013 " + pupil, f"{pupil}'s launcher is named for them")
            try:
                command = exec_arguments(entry_key(entry, "Exec"))
            except ValueError as e:
                report.check(False, f"{pupil}'s Exec line follows the quoting rules", str(e))
                continue
            report.check(command == [program, "--registro=" + class_folder, "--alunno=" + pupil],
                         f"{pupil}'s Exec line starts this program for them and their class", repr(command))
            lesson = subprocess.Popen(command, env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                                      stdout=subprocess.DEVNULL, stderr=open(s.path(pupil + ".log"), "w"))
            try:
                if pupil == "Anna Rossi":
                    pupils.by_scanning_and_f7(report, lesson.pid)
                else:
                    pupils.by_dwell(report, lesson.pid)
            except (Fatal, pupils.Fatal):
                pass  # said; the next pupil goes on
            finally:
                if lesson.poll() is None:
                    lesson.terminate()
                    try:
                        lesson.wait(5)
                    except subprocess.TimeoutExpired:
                        lesson.kill()
                        lesson.wait()
            csv_path = s.path(pupil + ".csv")
            subprocess.run([program, "--registro", class_folder, "--alunno", pupil, "--esporta", csv_path],
                           env=env, capture_output=True, timeout=30)
            rows = list(csv.reader(open(csv_path, encoding="utf-8"))) if os.path.exists(csv_path) else []
            report.check(len(rows) >= 2, f"{pupil}'s answers are in the record under their name",
                         f"{len(rows)} rows; files: {sorted(glob.glob(os.path.join(class_folder, '*')))}")
            report.check(all(pupil in ",".join(r) for r in rows[1:]), f"every answer exported is {pupil}'s")
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())

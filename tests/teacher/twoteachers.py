#!/usr/bin/env python3
"""Two teachers of one class, each at a machine of their own (two X servers,
two programs), with the same pupil's choices open in the teacher's window:
each changes one choice by the keyboard and both changes stay in the
profile; the first window, showing the other's change, saves a third over
both.

Usage: twoteachers.py PATH/TO/melvora
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "a11y"))
from session import Session, wait_for  # noqa: E402

failures = []


def check(cond, what, detail=""):
    print(("ok - " if cond else "not ok - ") + what + (f" ({detail})" if detail and not cond else ""), flush=True)
    if not cond:
        failures.append(what)
    return cond


def xdo(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=20)


def has_the_keys(env, pid):
    return xdo(env, "getwindowfocus", "getwindowpid").stdout.strip() == str(pid)


def profile(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


# The teacher's keys from the list of pupils (Alt+L, Home chooses the first)
# to a choice's field, by Tab: "Aggiungi", "Rinomina", "Togli", then the rows
# in the table's order (Scansione automatica, Voce, Scala, Alto contrasto,
# Sosta), a row's "Come per tutti" only once the profile holds it.
def type_into(env, tabs, value):
    xdo(env, "key", "--delay", "60", "alt+l", "Home", *(["Tab"] * tabs), "ctrl+a")
    xdo(env, "type", "--delay", "60", value)
    xdo(env, "key", "Return")


def main():
    if len(sys.argv) != 2 or not os.access(sys.argv[1], os.X_OK):
        print("usage: twoteachers.py PATH/TO/melvora", file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="melvora-twoteachers-") as base:
        classe = os.path.join(base, "classe 3B")
        os.makedirs(os.path.join(classe, "alunni"))
        anna = os.path.join(classe, "alunni", "Anna Rossi.conf")
        with open(anna, "w", encoding="utf-8") as f:
            f.write("[General]\n; scritto a mano dalla maestra\n")
        first_session = Session()
        first = dict(os.environ)
        # The second machine's window is read over its accessibility bus: it
        # shows the pupil's choices before the first teacher saves.
        second_session = Session(a11y=True)
        second = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        teachers = []
        try:
            for env, who in ((first, "prima"), (second, "seconda")):
                env["XDG_CONFIG_HOME"] = os.path.join(base, who)
                env["LANG"] = "it_IT.UTF-8"
                teachers.append(subprocess.Popen([program, "--insegnante", "--registro", classe], env=env,
                                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            for env, p in zip((first, second), teachers):
                check(wait_for(lambda: has_the_keys(env, p.pid), 20, what="the keys") is True,
                      f"the teacher's window on {env['DISPLAY']} has the keys")
            # Both windows show Anna's choices before either saves.
            for env in (first, second):
                xdo(env, "key", "--delay", "60", "alt+l", "Home")
            from check_tree import find_app, name, wait_until, walk  # noqa: E402  (pyatspi once the bus is there)
            app = wait_until(lambda: find_app(teachers[1].pid), 20)
            shown = wait_until(lambda: app and any(name(a) == "Le scelte di Anna Rossi" for a in walk(app)), 20)
            check(bool(shown), "the second window shows Anna's choices before the first teacher saves")

            # The first saves the dwell; the second, whose window read the
            # profile before that, the scanning (a row above the dwell, so
            # that its keys are the same whatever its window shows).
            type_into(first, 8, "1,5")  # Sosta
            wait_for(lambda: "sosta=1,5" in profile(anna), 10, what="the first save")
            type_into(second, 4, "2")  # Scansione automatica
            try:
                wait_for(lambda: "scansione-automatica=2" in profile(anna), 10, what="the second save")
            except TimeoutError:
                pass
            text = profile(anna)
            check("scansione-automatica=2" in text and "sosta=1,5" in text,
                  "both teachers' changes are in the profile", repr(text))
            check("; scritto a mano dalla maestra" in text, "and the teacher's own line", repr(text))

            # The first teacher changes the scale: their window shows the
            # scanning the other saved (its "Come per tutti" is one more
            # stop on the way), and both stay.
            type_into(first, 7, "1,5")  # Scala
            try:
                wait_for(lambda: "scala=1,5" in profile(anna), 10, what="the third save")
            except TimeoutError:
                pass
            text = profile(anna)
            check("scala=1,5" in text and "sosta=1,5" in text and "scansione-automatica=2" in text,
                  "a third change over both keeps them", repr(text))
            for env, p in zip((first, second), teachers):
                xdo(env, "key", "alt+h")  # Chiudi
                check(wait_for(lambda: p.poll() is not None, 10, what="closing") is True,
                      f"the window on {env['DISPLAY']} closes")
        finally:
            for p in teachers:
                if p.poll() is None:
                    p.kill()
                    p.wait()
            second_session.stop()
            first_session.stop()
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

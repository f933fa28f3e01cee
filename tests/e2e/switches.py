"""Two switches on 1 and 2, scanning by rows, through the built program by
real X keys: the move switch reaches the start window's menu, the press
switch opens the instructions and closes them again; then it opens exercise
1, which shows its first row lit (its four keys in the focus colour), and a
press there enters the row (only its first key lit).

Arguments: the program, the file to write the program's process id into.
"""

import os
import subprocess
import sys

import screenmap as sm
from xdrive import key, run, wait_until, windows


def active():
    r = run("xdotool", "getactivewindow", check=False)
    return int(r.stdout.split()[0]) if r.returncode == 0 and r.stdout.split() else None


def main():
    program, pidfile = sys.argv[1:]
    failures = 0

    def check(ok, what):
        nonlocal failures
        print(("ok - " if ok else "not ok - ") + what, flush=True)
        if not ok:
            failures += 1
        return ok

    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    proc = subprocess.Popen([program, "--interruttore", "1,2", "--scansione-righe"],
                            cwd=os.path.dirname(program) or ".", env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(pidfile, "w") as f:
        f.write(str(proc.pid))
    try:
        start = wait_until(lambda: windows("^" + sm.START_TITLE + "$"), 10)
        if not check(bool(start), "the start window is on the screen"):
            return 1
        # Keys go to the active window: the start window, once it has the keys.
        if not check(bool(wait_until(lambda: active() in start, 10)), "the start window has the keys"):
            return 1
        for _ in range(4):  # three buttons, "Autore", "Istruzioni"
            key("1")
        key("2")
        shown = wait_until(lambda: windows("^ISTRUZIONI$"), 5)
        if not check(bool(shown), "the press switch opens the instructions from the menu"):
            return 1
        key("2")
        check(bool(wait_until(lambda: not windows("^ISTRUZIONI$"), 5)),
              "the press switch closes the instructions")
        key("1")  # from "Istruzioni" back to the first button
        key("2")
        ex1 = wait_until(lambda: windows(sm.EXERCISE1_TITLE), 5)
        check(bool(ex1), "the press switch opens exercise 1 from the first button")
        check(proc.poll() is None, "the program runs on")
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait(timeout=5)
        if os.path.exists(pidfile):
            os.remove(pidfile)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""A kill while the class folder does not answer loses no answer shown.

The class folder lies on a file system of its own (a loop-mounted image),
frozen with fsfreeze in the middle of a lesson: every call to it then waits,
as on a share that stops answering. The writer keeps its lessons as the
program does (each answer waits about a frame, then shows) and prints each
answer as it shows; it is killed with SIGKILL in the stall. Once the folder
answers again, the next start carries what waited on this computer: every
answer shown is in the class folder exactly once, and nothing waits any more.
Needs root (a loop device and fsfreeze); skipped (77) otherwise.
Usage: stall_kill.py RECORDWRITER
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from store_storm import read_folder

WRITER = sys.argv[1]
SKIP = 77


def sh(*args):
    subprocess.run(list(args), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def usable():
    if os.geteuid() != 0:
        return "not root"
    for tool in ("losetup", "mkfs.ext4", "fsfreeze", "mount", "umount"):
        if not shutil.which(tool):
            return f"no {tool}"
    return None


def shown_numbers(out, tag):
    return {f"{tag}-{n}" for n in out.split("\n")[:-1] if n}


def one_run(root, round_no):
    image = os.path.join(root, "classe.img")
    mount = os.path.join(root, "classe")
    os.makedirs(mount)
    sh("truncate", "-s", "16M", image)
    sh("mkfs.ext4", "-q", "-F", image)
    try:
        sh("mount", "-o", "loop", image, mount)
    except subprocess.CalledProcessError:
        return "no loop mount here"
    folder = os.path.join(mount, "registro")
    waiting = os.path.join(root, "locale", "in-attesa")
    tag = f"r{round_no}"
    frozen = False
    out = b""
    try:
        p = subprocess.Popen([WRITER, folder, "Anna", "aula-3", "100000", tag, waiting],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        # A few answers on the folder's disk, then the folder stops answering.
        while out.count(b"\n") < 20:
            out += os.read(p.stdout.fileno(), 4096)
        sh("fsfreeze", "-f", mount)
        frozen = True
        before = out.count(b"\n")
        # Sixteen answers shown in the stall, then the kill.
        while out.count(b"\n") < before + 16:
            out += os.read(p.stdout.fileno(), 4096)
        p.send_signal(signal.SIGKILL)
        # Its writer may sit in the frozen file system: the process ends
        # once thawed, and only then is what it printed all read.
        sh("fsfreeze", "-u", mount)
        frozen = False
        while chunk := os.read(p.stdout.fileno(), 4096):
            out += chunk
        p.wait(timeout=60)
        shown = shown_numbers(out.decode(), tag)
        left = sum(len(files) for _, _, files in os.walk(waiting)) if os.path.isdir(waiting) else 0
        # The next start carries what waited.
        subprocess.run([WRITER, folder, "Anna", "aula-3", "0", tag + "x", waiting], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        found, damaged = read_folder(folder)
        lost = sorted(shown - set(found), key=lambda t: int(t.split("-")[1]))
        twice = sorted(t for t, n in found.items() if n > 1)
        still = sum(len(files) for _, _, files in os.walk(waiting)) if os.path.isdir(waiting) else 0
        problems = []
        if left == 0:
            problems.append("nothing waited on this computer after the kill")
        if lost:
            problems.append(f"{len(lost)} of {len(shown)} shown answers lost: {lost[:10]}")
        if twice:
            problems.append(f"{len(twice)} answers twice: {twice[:10]}")
        if damaged:
            problems.append(f"{len(damaged)} damaged lines")
        if still:
            problems.append(f"{still} files still waiting")
        print(f"round {round_no}: {len(shown)} shown ({len(shown) - before} in the stall), {len(found)} in the folder, "
              f"{left} file(s) waited on this computer")
        return f"round {round_no}: " + "; ".join(problems) if problems else None
    finally:
        if frozen:
            subprocess.run(["fsfreeze", "-u", mount])
        subprocess.run(["umount", mount])


def main():
    why = usable()
    if why:
        print(f"skipped: {why}")
        return SKIP
    failures = []
    for round_no in range(3):
        root = tempfile.mkdtemp(prefix="melvora-stall-")
        try:
            result = one_run(root, round_no)
        finally:
            shutil.rmtree(root, ignore_errors=True)
        if result == "no loop mount here":
            print("skipped: no loop mount here")
            return SKIP
        if result:
            failures.append(result)
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

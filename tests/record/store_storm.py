#!/usr/bin/env python3
"""The record's store under kill -9, two writers at once and a full disk.

Every answer a writer reported (printed after keep returned) must be found
afterwards, and every line in the folder must pass its check.
Usage: store_storm.py RECORDWRITER [KILLS]
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import zlib

WRITER = sys.argv[1]
KILLS = int(sys.argv[2]) if len(sys.argv) > 2 else 1000


def read_folder(folder):
    """(records by their asked text, damaged lines)."""
    found, damaged = {}, []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".registro"):
            continue
        data = open(os.path.join(folder, name), "rb").read()
        lines = data.split(b"\n")
        if lines and lines[-1] == b"":
            lines.pop()
        for line in lines:
            if not line:
                continue
            parts = line.split(b"\t", 2)
            if len(parts) != 3 or parts[0] != b"MLV1" or parts[1] != b"%08x" % zlib.crc32(parts[2]):
                damaged.append(line)
                continue
            fields = parts[2].decode("utf-8").split("\t")
            found[fields[7]] = found.get(fields[7], 0) + 1
    return found, damaged


def run(args):
    return subprocess.Popen([WRITER] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def reported(tag, out):
    # A number is reported once its line feed is out: a line cut by the kill is not.
    return {f"{tag}-{n}" for n in out.decode().split("\n")[:-1]}


def kill_storm(folder):
    rng = random.Random(int(os.environ.get("STORM_SEED", "17")))
    promised = set()
    for k in range(KILLS):
        tag = f"k{k}"
        p = run([folder, "Anna", "aula-3", "100000", tag])
        # A random moment: before the first line, in the middle of a write
        # or of a flush.
        try:
            p.wait(timeout=rng.uniform(0.0, 0.03))
        except subprocess.TimeoutExpired:
            pass
        p.send_signal(signal.SIGKILL)
        out, _ = p.communicate()
        promised |= reported(tag, out)
    found, damaged = read_folder(folder)
    lost = promised - found.keys()
    print(f"kill storm: {KILLS} kills, {len(promised)} answers reported, {len(lost)} lost, "
          f"{sum(found.values())} whole lines, {len(damaged)} cut short by a kill in the middle of its write")
    assert not lost, f"lost: {sorted(lost)[:10]}"
    # A kill can stop a write between two pages of the file: the line it
    # cuts was never reported, and stays a line of its own, skipped by the
    # reader; a kill never makes anything else.
    assert all((d.startswith(b"MLV1\t") or b"MLV1\t".startswith(d)) and len(d) < 400 for d in damaged), damaged[:3]
    assert len(damaged) <= KILLS


def two_writers(folder):
    # Two machines on one shared folder, and two programs of one pupil on one machine.
    jobs = [(["Anna", "aula-1"], "a"), (["Anna", "aula-2"], "b"), (["Luca", "aula-1"], "c"), (["Luca", "aula-1"], "d")]
    procs = [(run([folder] + who + ["400", tag]), tag) for who, tag in jobs]
    promised = set()
    for p, tag in procs:
        out, err = p.communicate(timeout=120)
        assert p.returncode == 0, err
        promised |= reported(tag, out)
    found, damaged = read_folder(folder)
    assert len(promised) == 1600, len(promised)
    assert promised <= found.keys() and all(found[a] == 1 for a in promised)
    assert not damaged, damaged[:3]
    print(f"two writers at once: {len(promised)} answers, all found once, no damaged line")


def full_disk(base):
    mount = os.path.join(base, "small")
    os.mkdir(mount)
    if os.geteuid() != 0 or subprocess.call(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", mount]) != 0:
        print("full disk: skipped (mounting a small file system needs root)")
        return
    try:
        p = run([mount, "Anna", "aula-3", "3000", "f"])
        out, err = p.communicate(timeout=300)
        # The pupil went on to the end: the writer was never stopped.
        assert p.returncode == 0, err
        told = [l for l in err.decode().splitlines() if "Registro" in l and "non riesco" in l]
        assert len(told) == 1 and "disco pieno" in told[0], told
        promised = reported("f", out)
        # At its end the program says how many answers the disk never took.
        unsaved = [l for l in err.decode().splitlines() if "righe non salvate" in l]
        assert len(unsaved) == 1 and f" {3000 - len(promised)} righe" in unsaved[0], (unsaved, len(promised))
        found, damaged = read_folder(mount)
        assert 0 < len(promised) < 3000, len(promised)
        assert promised <= found.keys(), "an answer reported on a full disk is missing"
        assert len(damaged) <= 1, damaged  # at most the line the disk cut short
        print(f"full disk: {len(promised)} of 3000 answers kept before the disk was full, "
              f"told once: {told[0]!r}; {len(damaged)} line cut short, skipped")
    finally:
        subprocess.call(["umount", mount])


def main():
    with tempfile.TemporaryDirectory(prefix="melvora-storm-") as base:
        for name in ("storm", "two"):
            os.mkdir(os.path.join(base, name))
        kill_storm(os.path.join(base, "storm"))
        two_writers(os.path.join(base, "two"))
        full_disk(base)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""What a pupil's start loads: the start window shown, the program has mapped
none of the libraries that only the teacher's report and spreadsheet need
(the workbook's library and those it alone brings, found from what
melvora-report links), while melvora-report still links them.

    /usr/bin/python3 start_libraries.py PATH/TO/melvora PATH/TO/melvora-report

One line per check ("ok - ..." / "not ok - ..."), exit 1 if any failed.
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import session  # noqa: E402

START_TITLE = "FRAZIONI DI QUANTITA' CONTINUE"
WORKBOOK = re.compile(r"libxlsxwriter\.so")


# The tools' own words, whatever the desktop's language: readelf says
# "Libreria condivisa" on an Italian desktop.
PLAIN = {**os.environ, "LC_ALL": "C"}


def linked(path):
    """The libraries a file needs, by every way round: name -> resolved path."""
    out = subprocess.run(["ldd", path], capture_output=True, text=True, check=True, env=PLAIN).stdout
    return {m[1]: os.path.realpath(m[2]) for m in re.finditer(r"^\s*(\S+) => (/\S+)", out, re.M)}


def needed(path):
    """The libraries a file names itself (its NEEDED entries)."""
    out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True, check=True, env=PLAIN).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def report_only(report):
    """The workbook's library and the libraries it alone brings to the
    report program: those none of the report program's other libraries need."""
    every = linked(report)
    workbook = [n for n in needed(report) if WORKBOOK.match(n)]
    if not workbook:
        return set()
    others = set()
    for name in needed(report):
        if name not in workbook and name in every:
            others |= {name} | set(linked(every[name]))
    brought = {workbook[0]} | set(linked(every[workbook[0]]))
    return {every[n] for n in brought - others if n in every}


def main():
    program, report = (os.path.abspath(p) for p in sys.argv[1:3])
    failures = 0

    def check(ok, what, detail=""):
        nonlocal failures
        print(("ok - " if ok else "not ok - ") + what + ("" if ok or not detail else f": {detail}"), flush=True)
        failures += not ok

    only = report_only(report)
    check(bool(only), "the report program links the workbook's library",
          f"{os.path.basename(report)} names no libxlsxwriter")
    with session.Session(wm=False, home=True) as s:
        proc = s.spawn([program], "melvora.err", cwd=s.dir)
        try:
            session.wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", START_TITLE],
                                                    capture_output=True).returncode == 0, 20, what="the start window")
        except TimeoutError as e:
            check(False, "the start window shows", str(e))
            return 1
        with open(f"/proc/{proc.pid}/maps") as f:
            mapped = {os.path.realpath(line.split()[5]) for line in f if len(line.split()) >= 6}
        loaded = sorted(os.path.basename(p) for p in only & mapped)
        check(not loaded, f"the start window shown, none of the report's {len(only)} libraries is loaded",
              ", ".join(loaded))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

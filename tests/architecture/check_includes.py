#!/usr/bin/python3
"""The arrows between the program's folders run one way.

    /usr/bin/python3 check_includes.py SRC_DIR

Reads every #include of the sources and checks what ARCHITECTURE.md's layers
say of them:
  - the logic (every file of the logic folders not named qt* or frm*)
    includes no Qt and nothing of platform/ or of the sound process;
  - platform/ includes no window (qt*, frm* of another folder) and nothing
    of app/;
  - the sound process includes nothing of the program but what it shares
    with platform/: its requests and replies (common/soundwire.h) and the
    phrase log (common/phraselog.h); no other folder includes its files;
  - no folder includes one that includes it back, by any way round: the
    folders stand in layers.
One line per check ("ok - ..." / "not ok - ..."), exit 1 if any failed.
"""
import os
import re
import sys

LOGIC = {"common", "input", "figure", "screen", "exercise1", "exercise2", "record", "app"}
WIRE = {"common/soundwire.h", "common/phraselog.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def sources(src):
    for folder, _, files in os.walk(src):
        for name in files:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, src), open(path, encoding="utf-8").read()


def is_window(path):
    return os.path.basename(path).startswith(("qt", "frm"))


def main():
    src = sys.argv[1]
    failures = []
    arrows = {}  # (from folder, to folder) -> a file that shows it
    for path, text in sources(src):
        folder = os.path.dirname(path)
        for kind, target in INCLUDE.findall(text):
            to = target.split("/")[0] if kind == '"' and "/" in target else None
            if folder in LOGIC and not is_window(path):
                if kind == "<" and re.match(r"Q[A-Za-z]", target):
                    failures.append(f"{path}: the logic includes Qt ({target})")
                if to in ("platform", "soundhelper"):
                    failures.append(f"{path}: the logic includes {target}")
            if folder == "platform" and to is not None and to != "platform":
                if is_window(target) or to == "app":
                    failures.append(f"{path}: platform/ includes a window or app/ ({target})")
            if folder == "soundhelper" and to is not None and to != "soundhelper" and target not in WIRE:
                failures.append(f"{path}: the sound process includes {target}")
            if folder != "soundhelper" and to == "soundhelper":
                failures.append(f"{path}: the sound process's own file is included elsewhere ({target})")
            if to is not None and folder and to != folder:
                arrows.setdefault((folder, to), f"{path} includes {target}")
    # Any way round: a folder that reaches itself again through the arrows.
    graph = {}
    for a, b in arrows:
        graph.setdefault(a, set()).add(b)

    def path_back(start):
        seen, stack = set(), [(start, [start])]
        while stack:
            node, way = stack.pop()
            for nxt in sorted(graph.get(node, ())):
                if nxt == start:
                    return way + [start]
                if nxt not in seen:
                    seen.add(nxt)
                    stack.append((nxt, way + [nxt]))
        return None
    for folder in sorted(graph):
        way = path_back(folder)
        if way:
            shown = "; ".join(arrows[(a, b)] for a, b in zip(way, way[1:]))
            failures.append(f"{' -> '.join(way)}: the folders include each other ({shown})")
    checks = [
        ("the logic includes no Qt, no platform/ and no sound process", "the logic includes"),
        ("platform/ includes no window and nothing of app/", "platform/ includes"),
        ("the sound process includes only the wire format it shares", "the sound process includes"),
        ("no other folder includes the sound process's own files", "the sound process's own file"),
        ("no folder includes one that includes it back", "the folders include each other"),
    ]
    for what, mark in checks:
        mine = [f for f in failures if mark in f]
        print(("ok - " if not mine else "not ok - ") + what)
        for f in mine:
            print(f"#   {f}")
    print(f"# {len(arrows)} arrows between {len(graph)} folders")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

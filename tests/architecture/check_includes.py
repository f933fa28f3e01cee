#!/usr/bin/python3
"""The arrows between the program's rooms run the way ARCHITECTURE.md's layer
table says.

    /usr/bin/python3 check_includes.py TREE

TREE is the source tree: its CMakeLists.txt, ARCHITECTURE.md and src/.

A room is a folder of src/ (or a file at its top, such as main.cpp). Each
source belongs to the library or program whose list in CMakeLists.txt names
it (LOGIC_SOURCES, WINDOW_SOURCES, ..., add_executable, target_sources), never
to one its name suggests; a header belongs to the library of its own .cpp and
to every library with a source that includes it, by any way round. The
table's rows ("| `room/` | `library` | may include |") say, for each room and
library, which rooms (`room/`) or single files (`room/file.h`) its files may
include beside their own room, and whether Qt (any Qt header). The checks:
  - every file's includes are in its rows: Qt only where a row says Qt, no
    other room than its rows name;
  - a library that links no Qt includes no file of one that does (a window's
    header in the logic);
  - the table is whole and true: a row for every room and library that has
    files, and Qt only for a library that links it;
  - every source is in one library;
  - no room includes one that includes it back, by any way round: the rooms
    stand in layers.
One line per check ("ok - ..." / "not ok - ..."), exit 1 if any failed.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Qt's headers, by the names Qt gives them: <QString>, <QtCore/qstring.h>,
# <qstring.h>, <QtGlobal>.
QT_HEADER = re.compile(r"(Q[A-Za-z]\w*(/.*)?|Qt\w*/.*|q\w+\.h)$")
SOURCE_LIST = re.compile(r"\b(set|add_library|add_executable|target_sources|target_link_libraries)\s*\(([^)]*)\)", re.S)
KEYWORDS = {"STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE", "PUBLIC", "PRIVATE", "EXCLUDE_FROM_ALL", "WIN32"}
ROW = re.compile(r"^\|\s*`([^`]+)`[^|]*\|\s*`([^`]+)`[^|]*\|([^|]*)\|")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def room_of(path):
    """The room of a path under src/: its folder, or the file at the top."""
    return path.split("/")[0] + "/" if "/" in path else path


def read_cmake(tree):
    """Each target's sources (paths under src/) and what it links."""
    text = re.sub(r"#[^\n]*", "", read(os.path.join(tree, "CMakeLists.txt")))
    lists, sources, links = {}, {}, {}

    def words(body):
        out = []
        for w in body.split():
            m = re.fullmatch(r"\$\{(\w+)\}", w)
            out += lists.get(m[1], []) if m else [w]
        return out

    for command, body in SOURCE_LIST.findall(text):
        name, *rest = words(body) or [""]
        rest = [w for w in rest if w not in KEYWORDS]
        if command == "set":
            lists[name] = rest
        elif command == "target_link_libraries":
            links.setdefault(name, []).extend(rest)
        else:
            sources.setdefault(name, []).extend(w[len("src/"):] for w in rest if w.startswith("src/"))
            links.setdefault(name, [])

    def links_qt(target, seen=()):
        return any(w.startswith("Qt6::") or (w in links and w not in seen and links_qt(w, seen + (w,)))
                   for w in links.get(target, []))
    return sources, {t: links_qt(t) for t in links}


def read_table(tree):
    """The layer table: (room, library) -> (Qt allowed, rooms and files allowed)."""
    text = read(os.path.join(tree, "ARCHITECTURE.md"))
    section = text.split("## What each layer may include", 1)[-1].split("\n## ", 1)[0]
    rows = {}
    for line in section.splitlines():
        m = ROW.match(line)
        if m and m[1] != "room":
            cell = m[3]
            rows[(m[1], m[2])] = (bool(re.search(r"\bQt\b", cell)), set(re.findall(r"`([^`]+)`", cell)))
    return rows


def read_sources(src):
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")
                files[path] = read(os.path.join(folder, name))
    return files


def program_includes(path, text, files):
    """The includes of a file: ("qt", header) or ("file", path under src/);
    the C++ library and the system's other headers are left out."""
    out = []
    for kind, target in INCLUDE.findall(text):
        if kind == "<":
            if QT_HEADER.match(target):
                out.append(("qt", target))
            continue
        here = os.path.normpath(os.path.join(os.path.dirname(path), target)).replace(os.sep, "/")
        if target in files:
            out.append(("file", target))
        elif here in files:
            out.append(("file", here))
    return out


def main():
    tree = sys.argv[1]
    src = os.path.join(tree, "src")
    failures = {}

    def fail(check, text):
        failures.setdefault(check, []).append(text)

    sources, links_qt = read_cmake(tree)
    rows = read_table(tree)
    files = read_sources(src)
    includes = {p: program_includes(p, t, files) for p, t in files.items()}

    # Each file's libraries: a source's by the lists; a header's by its own
    # .cpp; a header with none, by the sources of its own room that reach it
    # (by any way round), else by the libraries of the others that reach it
    # and have a row for its room, else by its room's rows.
    own = {}
    for target, paths in sources.items():
        for p in paths:
            own.setdefault(p, set()).add(target)
    reached_by = {p: set() for p in files}  # the sources that reach a file
    for start in [p for p in files if p in own]:
        stack, seen = [start], {start}
        while stack:
            for kind, target in includes[stack.pop()]:
                if kind == "file" and target not in seen:
                    seen.add(target)
                    reached_by[target].add(start)
                    stack.append(target)
    libraries = {}
    for p in files:
        if p in own or p[:-2] + ".cpp" in own:
            libraries[p] = set(own.get(p, ())) | own.get(p[:-2] + ".cpp", set())
            continue
        mine = {lib for s in reached_by[p] if room_of(s) == room_of(p) for lib in own[s]}
        others = {lib for s in reached_by[p] for lib in own[s]}
        room_libraries = {lib for r, lib in rows if r == room_of(p)}
        libraries[p] = mine or (others & room_libraries) or room_libraries or others
    for p in sorted(files):
        if p.endswith(".cpp") and p not in own:
            fail("sources", f"{p} is in no library's list in CMakeLists.txt")

    # The table itself.
    for room, library in sorted(rows):
        if library not in links_qt:
            fail("table", f"the row of {room} names {library}, which CMakeLists.txt does not make")
        elif rows[(room, library)][0] and not links_qt[library]:
            fail("table", f"the row of {room} in {library} lets it include Qt, which {library} does not link")
    wanted = {(room_of(p), lib) for p in files for lib in libraries[p]}
    for room, library in sorted(wanted - set(rows)):
        shown = next(p for p in sorted(files) if room_of(p) == room and library in libraries[p])
        fail("table", f"no row for {room} in {library} ({shown})")

    # Every include against the rows of its file.
    arrows = {}  # (from room, to room) -> a file that shows it
    for p in sorted(files):
        room = room_of(p)
        for kind, target in includes[p]:
            to = room_of(target) if kind == "file" else None
            for library in sorted(libraries[p]):
                qt, allowed = rows.get((room, library), (False, set()))
                if (room, library) not in rows:
                    continue  # said once above
                if kind == "qt" and not qt:
                    fail("includes", f"{p} ({library}) includes Qt: <{target}>")
                if kind == "file" and to != room and to not in allowed and target not in allowed:
                    fail("includes", f"{p} ({library}) includes {target}: {room} may include "
                         f"{', '.join(sorted(allowed)) or 'no other room'}")
                if kind == "file" and not links_qt.get(library, True):
                    qt_own = sorted(t for t in own.get(target[:-2] + ".cpp" if target.endswith(".h") else target,
                                                       ()) if links_qt.get(t))
                    if qt_own:
                        fail("windows", f"{p} ({library}) includes {target}, a file of {qt_own[0]}")
            if to is not None and to != room:
                arrows.setdefault((room, to), f"{p} includes {target}")

    # Any way round: a room that reaches itself again through the arrows.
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
    for room in sorted(graph):
        way = path_back(room)
        if way:
            shown = "; ".join(arrows[(a, b)] for a, b in zip(way, way[1:]))
            fail("layers", f"{' -> '.join(way)}: the rooms include each other ({shown})")

    checks = [
        ("sources", "every source is in one library's list"),
        ("table", "the layer table has a row for every room and library, and Qt only where it is linked"),
        ("includes", "every file includes only what its room's row allows"),
        ("windows", "no library without Qt includes a file of one with Qt"),
        ("layers", "no room includes one that includes it back"),
    ]
    for key, what in checks:
        mine = failures.get(key, [])
        print(("ok - " if not mine else "not ok - ") + what)
        for f in mine:
            print(f"#   {f}")
    print(f"# {len(files)} files in {len({room_of(p) for p in files})} rooms, {len(rows)} rows, "
          f"{len(arrows)} arrows between rooms")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

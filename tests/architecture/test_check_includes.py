#!/usr/bin/python3
"""The include check (check_includes.py) on copies of the tree, each with one
wrong include, file or row seeded: each must fail it, with the file that
shows it; the tree as it stands, and a window whose name does not say so,
must pass.

    /usr/bin/python3 test_check_includes.py TREE
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TREE = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(HERE, "..", ".."))


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def add_line(path, line):
    """One line at the top of a file of src/, made if it is not there."""
    def seed(tree):
        full = os.path.join(tree, "src", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        text = read(full) if os.path.exists(full) else ""
        with open(full, "w", encoding="utf-8") as f:
            f.write(line + "\n" + text)
    return seed


def listed(path, in_list):
    """A source named in one of CMakeLists.txt's lists."""
    def seed(tree):
        cmake = os.path.join(tree, "CMakeLists.txt")
        text = read(cmake)
        assert f"set({in_list}\n" in text
        with open(cmake, "w", encoding="utf-8") as f:
            f.write(text.replace(f"set({in_list}\n", f"set({in_list}\n  src/{path}\n", 1))
    return seed


def row(room, may_include):
    """The layer table's row of a room in the logic, changed."""
    def seed(tree):
        md = os.path.join(tree, "ARCHITECTURE.md")
        lines = read(md).splitlines(keepends=True)
        start = f"| `{room}` | `melvora_logic` |"
        assert any(line.startswith(start) for line in lines)
        with open(md, "w", encoding="utf-8") as f:
            f.writelines(f"{start} {may_include} |\n" if line.startswith(start) else line for line in lines)
    return seed


# (what, seeds, whether the check passes, what its output must say)
CASES = [
    ("the tree as it stands", [], True, "ok - every file includes only what its room's row allows"),
    ("input/ includes figure/", [add_line("input/inputmodel.cpp", '#include "figure/figura.h"')], False,
     "input/inputmodel.cpp (melvora_logic) includes figure/figura.h"),
    ("record/ includes exercise1/", [add_line("record/storedrecord.cpp", '#include "exercise1/exercise1.h"')],
     False, "record/storedrecord.cpp (melvora_logic) includes exercise1/exercise1.h"),
    ("a logic file includes <qstring.h>", [add_line("record/recordnames.cpp", "#include <qstring.h>")], False,
     "record/recordnames.cpp (melvora_logic) includes Qt: <qstring.h>"),
    ("a logic header includes <QtCore/QString>", [add_line("screen/score.h", "#include <QtCore/QString>")], False,
     "screen/score.h (melvora_logic) includes Qt: <QtCore/QString>"),
    ("common/ includes app/", [add_line("common/words.cpp", '#include "app/startmenu.h"')], False,
     "common/words.cpp (melvora_logic) includes app/startmenu.h"),
    ("a logic file includes platform/", [add_line("screen/autoscan.cpp", '#include "platform/qtclock.h"')],
     False, "screen/autoscan.cpp (melvora_logic) includes platform/qtclock.h"),
    ("a logic file named like a window includes Qt",
     [add_line("app/qtlooks.cpp", "#include <QString>"), listed("app/qtlooks.cpp", "LOGIC_SOURCES")], False,
     "app/qtlooks.cpp (melvora_logic) includes Qt: <QString>"),
    ("a window not named like one includes Qt and platform/",
     [add_line("screen/plainpanel.cpp", '#include <QWidget>\n#include "platform/binding.h"'),
      listed("screen/plainpanel.cpp", "WINDOW_SOURCES")], True, "ok - every file includes only what"),
    ("a header of the logic with no .cpp includes Qt",
     [add_line("figure/outline.h", "#include <QRect>"), add_line("figure/figura.cpp", '#include "figure/outline.h"')],
     False, "figure/outline.h (melvora_logic) includes Qt: <QRect>"),
    ("a logic file includes a window's header", [add_line("app/startmenu.cpp", '#include "app/qtprogram.h"')],
     False, "app/startmenu.cpp (melvora_logic) includes app/qtprogram.h, a file of melvora_windows"),
    ("the sound process includes more than its wire format",
     [add_line("soundhelper/toneplayer.cpp", '#include "common/words.h"')], False,
     "soundhelper/toneplayer.cpp (melvora_sound) includes common/words.h"),
    ("a new room with no row",
     [add_line("lesson/plan.cpp", '#include "common/words.h"'), listed("lesson/plan.cpp", "LOGIC_SOURCES")],
     False, "no row for lesson/ in melvora_logic (lesson/plan.cpp)"),
    ("a source in no library", [add_line("record/orphan.cpp", '#include "common/words.h"')], False,
     "record/orphan.cpp is in no library's list"),
    ("a row that lets the logic include Qt", [row("figure/", "Qt, `common/`")], False,
     "lets it include Qt, which melvora_logic does not link"),
    ("two rooms that include each other, both allowed by their rows",
     [row("figure/", "`common/`, `screen/`"), add_line("figure/figura.cpp", '#include "screen/score.h"')], False,
     "the rooms include each other"),
]


class CheckIncludes(unittest.TestCase):
    def test_each_seeded_fault(self):
        for what, seeds, passes, says in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as tree:
                shutil.copytree(os.path.join(TREE, "src"), os.path.join(tree, "src"))
                for name in ("CMakeLists.txt", "ARCHITECTURE.md"):
                    shutil.copy(os.path.join(TREE, name), tree)
                for seed in seeds:
                    seed(tree)
                r = subprocess.run([sys.executable, "-B", os.path.join(HERE, "check_includes.py"), tree],
                                   capture_output=True, text=True)
                self.assertEqual(r.returncode, 0 if passes else 1, r.stdout + r.stderr)
                self.assertIn(says, r.stdout)


if __name__ == "__main__":
    unittest.main()

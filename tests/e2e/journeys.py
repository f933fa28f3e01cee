"""The journeys a pupil takes through the built program, by real X keys.

Run by run_e2e.sh inside a private X server with a window manager and the
keyboard's auto-repeat on. Arguments: the program, the folder for the
screenshots, the file to write the program's process id into.

Every check reads the screen only: the focus colour of a key, the tiles in
the square, the ink in a label. Where a target fraction matters, it is first
learnt from the screen: the answer the program draws after "SI" says which
digits the big display was showing.
"""

import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import screenmap as sm
from figure_reader import DENOMINATOR_AREA, NUMERATOR_AREA, glyph, read_picture
from xdrive import (SCREEN, Box, activate, frame_extents, grab, hexcolour, is_mapped, key, keydown, keyup, run,
                    screenshot, wait_until, window_info, windows)

HOLD = 1.5               # seconds a key is held down: well past the 660 ms repeat delay
HOLD_SAMPLES = (0.9, 1.15, 1.4)  # moments within the hold when the screen is read
REVEAL_ROUNDS = 10       # exercises spent learning the display's digits before "Esatto"


class Abort(Exception):
    """A check failed that the rest of the journey stands on."""


class Journey:
    def __init__(self, program, outdir, pidfile):
        self.program, self.outdir, self.pidfile = program, outdir, pidfile
        self.failures = 0
        self.proc = None
        self.start_win = None
        self.start_origin = None
        self.ex2_win = None
        self.ex2_origin = None
        self.button_looks = None
        self.glyphs = {}
        self.errato_ink = None
        # The teacher's record of the whole journey, reported at its end.
        self.record = tempfile.mkdtemp(prefix="melvora-e2e-record-")

    # --- reporting --------------------------------------------------------

    def check(self, ok, what, detail=""):
        if ok:
            print(f"ok - {what}", flush=True)
        else:
            self.failures += 1
            print(f"not ok - {what}" + (f": {detail}" if detail else ""), flush=True)
        return ok

    def require(self, ok, what, detail="", quiet=False):
        """A check the rest of the journey stands on; quiet ones are steps
        towards a check reported afterwards."""
        if not ok:
            self.check(False, what, detail)
            raise Abort(what)
        if not quiet:
            self.check(True, what)

    def shot(self, name):
        path = os.path.join(self.outdir, f"e2e-{name}.png")
        screenshot(path)
        return path

    # --- the program ------------------------------------------------------

    def launch(self):
        log = open(os.path.join(self.outdir, "e2e-melvora.log"), "wb")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        self.proc = subprocess.Popen([self.program, "--registro", self.record, "--alunno", "Alunno di prova"], cwd=os.path.dirname(self.program) or ".",
                                     stdout=log, stderr=subprocess.STDOUT, env=env)
        with open(self.pidfile, "w") as f:
            f.write(str(self.proc.pid))

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(timeout=5)
        # Reaped: its number may now go to another process.
        if os.path.exists(self.pidfile):
            os.remove(self.pidfile)

    # --- reading the start window -----------------------------------------

    def find_start_origin(self):
        """The start window's client area lies below its menu bar: the first row
        of the window's own background colour."""
        info = window_info(self.start_win)
        if not info or info["map"] != "IsViewable":
            return None
        column = Box(5, 0, 6, 60)
        s = grab((info["x"], info["y"]), column)
        for y in range(60):
            if s.at(5, y) == sm.START_BACK:
                return (info["x"], info["y"] + y)
        return None

    def start_buttons(self):
        """The three buttons' pixels, as they look now."""
        return [grab(self.start_origin, b).data for b in sm.START_BUTTONS]

    def focused_start_button(self):
        looks = self.start_buttons()
        focused = [i for i, data in enumerate(looks) if data == self.button_looks[i]["focused"]]
        plain = [i for i, data in enumerate(looks) if data == self.button_looks[i]["plain"]]
        if len(focused) == 1 and len(plain) == 2:
            return focused[0]
        return None

    def settled_buttons(self, unlike=None, timeout=3):
        """The buttons' looks once they differ from `unlike` and stay the same
        over two grabs in a row; None if that does not happen in time."""
        previous = None

        def settled():
            nonlocal previous
            now = self.start_buttons()
            steady = now == previous and now != unlike
            previous = now
            return now if steady else None

        return wait_until(settled, timeout)

    def learn_button_looks(self):
        """Each button's look with and without the focus, from the digit keys:
        at opening the focus is on the first button, "3" moves it to "E S C I ",
        "2" to "COSTRUIRE...". None of these opens anything."""
        first = self.settled_buttons()
        key("3")
        third = self.settled_buttons(unlike=first)
        key("2")
        second = self.settled_buttons(unlike=third)
        if not first or not third or not second:
            return False, "the buttons' looks did not change after the keys 3 and 2"
        looks = [
            {"focused": first[0], "plain": third[0]},
            {"focused": second[1], "plain": first[1]},
            {"focused": third[2], "plain": first[2]},
        ]
        consistent = (third[0] == second[0] and third[1] == first[1] and second[2] == first[2]
                      and all(b["focused"] != b["plain"] for b in looks))
        self.button_looks = looks
        return consistent, "one button changed its look when the focus moved between two others"

    # --- reading exercise 2 -----------------------------------------------

    def ex2(self, box=None):
        return grab(self.ex2_origin, box or Box(0, 0, 792, 574))

    def focused_keys(self, s):
        return [k for k, b in sm.KEYS2.items() if s.at(*b.face_point()) == sm.KEY_FOCUS]

    def key_colours(self, s):
        return ", ".join(f"{sm.KEY_NAMES2[k]} {hexcolour(s.at(*b.face_point()))}" for k, b in sm.KEYS2.items())

    def wait_focus(self, k, timeout=3):
        s = wait_until(lambda: (lambda s: s if self.focused_keys(s) == [k] else None)(self.ex2()), timeout)
        return s

    def ink(self, s, box, colour=sm.INK):
        return s.count(box, lambda c: c == colour)

    def help_state(self, s):
        """'SI' or 'NO' for the help panel with that button focused, 'hidden' when
        the panel is gone, or the colours seen."""
        si = s.at(*sm.HELP_KEYS[0].face_point())
        no = s.at(*sm.HELP_KEYS[1].face_point())
        if si == sm.KEY_FOCUS and no == sm.KEY_FACE:
            return "SI"
        if si == sm.KEY_FACE and no == sm.KEY_FOCUS:
            return "NO"
        if si == sm.EXERCISE_BACK and no == sm.EXERCISE_BACK:
            return "hidden"
        return f"SI {hexcolour(si)}, NO {hexcolour(no)}"

    def hold(self, name, sample):
        """Hold a key down for HOLD seconds, reading the screen at HOLD_SAMPLES."""
        seen = []
        t0 = time.monotonic()
        keydown(name)
        try:
            for t in HOLD_SAMPLES:
                time.sleep(max(0.0, t0 + t - time.monotonic()))
                seen.append(sample())
            time.sleep(max(0.0, t0 + HOLD - time.monotonic()))
        finally:
            keyup(name)
        return seen

    def open_exercise2(self, what):
        """After the Return on the start window: exercise 2 shows, the start window hides."""
        wins = wait_until(lambda: windows(sm.EXERCISE2_TITLE), 5)
        self.require(bool(wins), what, "no window \"Frazioni di quantità continue 2\" within 5 s", quiet=True)
        self.ex2_win = wins[0]
        hidden = wait_until(lambda: not is_mapped(self.start_win), 3)
        self.require(hidden, what, "the start window is still mapped beside exercise 2", quiet=True)
        others = windows(sm.EXERCISE1_TITLE)
        self.require(not others, what, "exercise 1 opened as well", quiet=True)
        activate(self.ex2_win)
        info = window_info(self.ex2_win)
        self.ex2_origin = (info["x"], info["y"])
        # The header band starts at the client's top left corner.
        band = wait_until(lambda: self.ex2(Box(0, 0, 4, 4)).at(0, 0) == sm.HEADER, 3)
        self.require(band, what, f"no #FFE0C0 header band at the client origin {self.ex2_origin}")
        self.check_centred(self.ex2_win, "exercise 2")

    def close_exercise2(self, what):
        run("xdotool", "windowactivate", "--sync", str(self.ex2_win), "key", "alt+F4", check=False)
        gone = wait_until(lambda: not windows(sm.EXERCISE2_TITLE), 3)
        back = wait_until(lambda: is_mapped(self.start_win), 3)
        self.require(gone and back, what,
                     ("exercise 2 still open" if not gone else "") + (" start window not shown" if not back else ""),
                     quiet=True)
        activate(self.start_win)
        self.start_origin = wait_until(self.find_start_origin, 3)
        self.require(self.start_origin is not None, what, "no #C0FFFF client area below the menu bar")
        self.check_centred(self.start_win, "the start window (shown again)")

    def check_centred(self, wid, name):
        """Centred on the screen, as the pupil sees the window: title bar and
        border included. A window put right a moment after it shows passes."""
        def offset():
            info, extents = window_info(wid), frame_extents(wid)
            if not info or not extents:
                return None
            left, right, top, bottom = extents
            fx, fy = info["x"] - left, info["y"] - top
            fw, fh = info["width"] + left + right, info["height"] + top + bottom
            return ((fx + fw / 2) - SCREEN[0] / 2, (fy + fh / 2) - SCREEN[1] / 2, fw, fh, fx, fy)

        wait_until(lambda: (lambda o: o and abs(o[0]) <= 1 and abs(o[1]) <= 1)(offset()), 1)
        o = offset()
        if o is None:
            self.check(False, f"{name} is centred on the screen", "no geometry or frame extents from the window manager")
            return
        dx, dy, fw, fh, fx, fy = o
        self.check(abs(dx) <= 1 and abs(dy) <= 1, f"{name} is centred on the screen, title bar included",
                   f"its frame {fw}x{fh} at ({fx},{fy}) has its centre {dx:+.1f}, {dy:+.1f} px off the screen's centre")

    # --- the journeys -------------------------------------------------------

    def start_window(self):
        wins = wait_until(lambda: windows("^" + sm.START_TITLE + "$"), 10)
        self.require(bool(wins), "the start window appears", "no window titled "
                     f"\"{sm.START_TITLE}\" within 10 s", quiet=True)
        self.start_win = wins[0]
        activate(self.start_win)
        self.start_origin = wait_until(self.find_start_origin, 3)
        self.require(self.start_origin is not None, "the start window appears",
                     "no #C0FFFF client area below the menu bar", quiet=True)
        faces = grab(self.start_origin, sm.START_BUTTONS[0])
        ok = faces.at(sm.START_BUTTONS[0].left + 40, sm.START_BUTTONS[0].top + 10) == sm.BUTTON_FACE
        path = self.shot("1-start")
        self.require(ok, f"the start window appears (screenshot {path})",
                     "no #FFFF80 button face where Command1(0) should be")
        self.check_centred(self.start_win, "the start window")

    def choose_exercise2(self):
        ok, detail = self.learn_button_looks()
        self.check(ok, 'start window: the focus starts on the first button; "3" and "2" move it without '
                   "opening anything", detail)
        self.check(not windows(sm.EXERCISE2_TITLE) and not windows(sm.EXERCISE1_TITLE) and self.proc.poll() is None,
                   "start window: digit keys only move the focus", "a window opened or the program ended")
        key("Return")
        self.open_exercise2('"2" then Return opens exercise 2 and hides the start window')
        self.shot("2-exercise2")

    def held_space_on_keypad(self):
        s = self.wait_focus(1)
        self.require(s is not None, 'exercise 2: the focus starts on the parts "+" key Option2(1)',
                     self.key_colours(self.ex2()))
        picture = read_picture(s)
        self.check(picture.empty, "exercise 2: the square is empty at opening", picture.describe())
        self.check(self.ink(s, sm.KEYS2[6]) == 0, 'exercise 2: "Verifica" is disabled at opening',
                   "its caption shows #0000C0 ink")

        seen = self.hold("space", lambda: self.focused_keys(self.ex2()))
        s = self.ex2()
        self.check(all(f == [2] for f in seen) and self.focused_keys(s) == [2]
                   and s.at(*sm.KEYS2[1].face_point()) == sm.KEY_FACE,
                   'held SPACE moves the focus by one key only: parts "+" #FFE0C0, parts "-" #FFC080',
                   f"focused keys during the hold {seen}; after it: {self.key_colours(s)}")

        key("space")
        s = self.wait_focus(4, timeout=2)
        self.check(s is not None, 'a second SPACE moves one more key, past the caption key to the coloured "+"',
                   self.key_colours(self.ex2()))
        key("3")
        self.require(self.wait_focus(1) is not None, '"3" gives the focus to the parts "+"',
                     self.key_colours(self.ex2()))

    def held_return_on_parts(self):
        seen = self.hold("Return", lambda: read_picture(self.ex2()))
        after = read_picture(self.ex2())
        two = [p.parts == 2 and p.red == 0 for p in seen + [after]]
        self.check(all(two), "held Return on the parts \"+\" acts once: one layout of Disegna2, both halves white",
                   "during the hold and after: " + " | ".join(p.describe() for p in seen + [after]))

        key("Return")
        p = wait_until(lambda: (lambda p: p if p.parts == 3 else None)(read_picture(self.ex2())), 2)
        self.check(p is not None and p.red == 0, "after the release one more Return acts once more: 3 white parts",
                   read_picture(self.ex2()).describe())

        # On through every number of parts: each press deals one layout of the next.
        wrong = []
        for parts in (4, 5, 6, 7, 8, 9, None):
            key("Return")
            if parts is None:
                p = wait_until(lambda: (lambda p: p if p.empty else None)(read_picture(self.ex2())), 2)
            else:
                p = wait_until(lambda: (lambda p: p if p.parts == parts else None)(read_picture(self.ex2())), 2)
            if p is None:
                wrong.append(f"expected {parts or 'an empty square'}, saw {read_picture(self.ex2()).describe()}")
        self.check(not wrong, 'parts "+" shows 4, 5, 6, 7, 8, 9 parts in the layouts\' rectangles, then an empty square',
                   "; ".join(wrong))

    def wrong_answer_and_refusal(self):
        # The square is empty now: whatever the target, this answer is wrong.
        key("1")
        self.require(self.wait_focus(4) is not None, '"1" gives the focus to the coloured "+"',
                     self.key_colours(self.ex2()))
        key("Return")
        enabled = wait_until(lambda: self.ink(self.ex2(sm.KEYS2[6]), sm.KEYS2[6]) > 50, 2)
        self.check(enabled, 'a coloured "+" enables "Verifica"', "its caption shows no #0000C0 ink")
        key("v")
        self.require(self.wait_focus(6) is not None, '"V" gives the focus to "Verifica"', self.key_colours(self.ex2()))

        seen = self.hold("Return", lambda: self.help_state(self.ex2()))
        s = self.ex2()
        esito = self.ink(s, sm.LBL_ESITO)
        self.errato_ink = frozenset((x, y) for y in range(sm.LBL_ESITO.top, sm.LBL_ESITO.bottom)
                                    for x in range(sm.LBL_ESITO.left, sm.LBL_ESITO.right) if s.at(x, y) == sm.INK)
        self.check(esito > 100, "Verifica on an empty square: lblEsito shows its answer in #0000C0",
                   f"{esito} ink pixels in lblEsito")
        self.check(all(h == "SI" for h in seen) and self.help_state(s) == "SI",
                   'held Return on a wrong "Verifica" opens the help panel and does not answer it: "SI" stays focused',
                   f"help panel during the hold {seen}, after it {self.help_state(s)}")
        self.check(self.ink(s, sm.LBL_RIS_ERRATE, sm.SCORE_BLUE) > 0, "the score panel counts the wrong answer",
                   "lblRisErrate is empty")
        self.shot("3-errato")

        key("3")
        # A key that changes nothing on the screen gives nothing to wait for:
        # the screen is read after a span many frames long.
        time.sleep(0.3)
        s = self.ex2()
        self.check(self.help_state(s) == "SI" and self.focused_keys(s) == [],
                   "while the help panel is open the keypad takes no key", f"after \"3\": help {self.help_state(s)}, "
                   f"{self.key_colours(s)}")

        key("n")
        s = wait_until(lambda: (lambda s: s if self.help_state(s) == "hidden" else None)(self.ex2()), 2)
        self.require(s is not None, '"N" refuses the help: the panel disappears', self.help_state(self.ex2()))
        s = self.wait_focus(1) or self.ex2()
        picture = read_picture(s)
        self.check(self.focused_keys(s) == [1] and self.ink(s, sm.LBL_ESITO) == 0 and picture.empty
                   and self.ink(s, sm.KEYS2[6]) > 50,
                   'after the refusal: focus on parts "+", lblEsito empty, the square empty, "Verifica" still enabled',
                   f"{self.key_colours(s)}; lblEsito ink {self.ink(s, sm.LBL_ESITO)}; {picture.describe()}")

    def wrong_check(self):
        """One coloured part on an empty square, checked: always wrong."""
        key("1", "Return", "v")
        if self.wait_focus(6) is None:
            return False
        key("Return")
        return wait_until(lambda: self.help_state(self.ex2()) == "SI", 2)

    def display_glyphs(self, s):
        return glyph(s, NUMERATOR_AREA), glyph(s, DENOMINATOR_AREA)

    def reveal(self):
        """Ask for help and read the answer the program draws: (n, d) or None."""
        s = self.ex2()
        top, bottom = self.display_glyphs(s)
        if not self.wrong_check():
            self.check(False, "a check with no part shown opens the help panel", self.help_state(self.ex2()))
            return None
        key("s")
        s = wait_until(lambda: (lambda s: s if self.help_state(s) == "hidden" and self.focused_keys(s) == [7]
                                else None)(self.ex2()), 2)
        if s is None:
            self.check(False, '"S" accepts the help: panel gone, focus on "Nuova frazione"',
                       f"help {self.help_state(self.ex2())}; {self.key_colours(self.ex2())}")
            return None
        picture = read_picture(s)
        d, n = picture.parts, picture.red
        ok = d is not None and n is not None and 1 <= n < d
        ok = self.check(ok and self.ink(s, sm.LBL_ESITO) > 100,
                        '"SI" draws the answer: d parts, the first n red, the rest white; "Errato" stays',
                        f"{picture.describe()}; lblEsito ink {self.ink(s, sm.LBL_ESITO)}")
        if not ok or top is None or bottom is None:
            return None
        for g, value in ((top, n), (bottom, d)):
            if self.glyphs.setdefault(g, value) != value:
                self.check(False, "the big display agrees with the answer drawn",
                           f"a digit read as {self.glyphs[g]} before is drawn now as {value}")
                return None
        return n, d

    def new_exercise(self):
        key("n")
        s = wait_until(lambda: (lambda s: s if self.focused_keys(s) == [1] and read_picture(s).empty
                                and self.ink(s, sm.LBL_ESITO) == 0 else None)(self.ex2()), 2)
        return s

    def right_answer(self):
        """Learn the display's digits from the answers "SI" draws, until a
        target comes whose digits are known; then build it and check it."""
        for _ in range(REVEAL_ROUNDS):
            if self.reveal() is None:
                return
            s = self.new_exercise()
            if not self.check(s is not None, '"N" on "Nuova frazione" starts a new exercise with an empty square',
                              f"{self.key_colours(self.ex2())}; {read_picture(self.ex2()).describe()}"):
                return
            top, bottom = self.display_glyphs(s)
            if top in self.glyphs and bottom in self.glyphs:
                break
        else:
            print(f"ok - # SKIP no target with learnt digits came in {REVEAL_ROUNDS} exercises", flush=True)
            return
        n, d = self.glyphs[top], self.glyphs[bottom]
        key("3", *["Return"] * (d - 1), "1", *["Return"] * n)
        p = wait_until(lambda: (lambda p: p if p.parts == d and p.red == n else None)(read_picture(self.ex2())), 3)
        self.check(p is not None, f"the keys build the target {n}/{d}: {d} parts, {n} red",
                   read_picture(self.ex2()).describe())
        key("v")
        self.wait_focus(6)
        key("Return")
        s = wait_until(lambda: (lambda s: s if self.focused_keys(s) == [7] else None)(self.ex2()), 3) or self.ex2()
        ink = frozenset((x, y) for y in range(sm.LBL_ESITO.top, sm.LBL_ESITO.bottom)
                        for x in range(sm.LBL_ESITO.left, sm.LBL_ESITO.right) if s.at(x, y) == sm.INK)
        picture = read_picture(s)
        self.check(len(ink) > 100 and ink != self.errato_ink and self.help_state(s) == "hidden"
                   and self.focused_keys(s) == [7] and picture.parts == d and picture.red == n
                   and self.ink(s, sm.LBL_RIS_ESATTE, sm.SCORE_BLUE) > 0,
                   f'the right picture of {n}/{d} is "Esatto": no help, focus on "Nuova frazione", the picture stays, '
                   "one right answer counted",
                   f"lblEsito ink {len(ink)} (same as \"Errato\": {ink == self.errato_ink}); help {self.help_state(s)}; "
                   f"{self.key_colours(s)}; {picture.describe()}")
        self.shot("4-esatto")

    def three_refusals(self):
        """The first refusal came earlier in this opening; two more bring the message."""
        s = self.new_exercise()
        if not self.check(s is not None, "a new exercise after the right answer", self.key_colours(self.ex2())):
            return
        for refusal in (2, 3):
            if not self.wrong_check():
                self.check(False, f"wrong check before refusal {refusal}", self.help_state(self.ex2()))
                return
            if refusal == 2:
                # By scanning this time: SPACE to "NO", ENTER to confirm.
                seen = self.hold("space", lambda: self.help_state(self.ex2()))
                after = self.help_state(self.ex2())
                self.check(all(h == "NO" for h in seen) and after == "NO",
                           'held SPACE on the help panel moves the focus once, to "NO"',
                           f"help panel during the hold {seen}, after it {after}")
                key("Return")
                ok = wait_until(lambda: self.focused_keys(self.ex2()) == [1], 2)
                if not self.check(ok and not windows("^Attenzione$") and self.help_state(self.ex2()) == "hidden",
                                  "Return on \"NO\", the second refusal, lets the pupil try again",
                                  f"help {self.help_state(self.ex2())}; {self.key_colours(self.ex2())}"):
                    return
            else:
                key("n")
        box = wait_until(lambda: windows("^Attenzione$"), 3)
        self.shot("5-attenzione")
        if not self.check(bool(box), 'the third refusal shows the message "Attenzione"', "no such window"):
            return
        self.check(self.help_state(self.ex2()) == "hidden", "behind the message the help panel is already gone",
                   self.help_state(self.ex2()))
        key("Return")
        gone = wait_until(lambda: not windows("^Attenzione$"), 3)
        activate(self.ex2_win)
        s = wait_until(lambda: (lambda s: s if self.focused_keys(s) == [7] else None)(self.ex2()), 3) or self.ex2()
        picture = read_picture(s)
        self.check(gone and picture.parts is not None and picture.red is not None and 1 <= picture.red < picture.parts
                   and self.ink(s, sm.LBL_ESITO) == 0 and self.help_state(s) == "hidden",
                   "after the message the answer is drawn, lblEsito is empty, focus on \"Nuova frazione\"",
                   f"message closed {bool(gone)}; {picture.describe()}; lblEsito ink {self.ink(s, sm.LBL_ESITO)}; "
                   f"{self.key_colours(s)}")

    def back_to_start(self):
        self.close_exercise2("closing exercise 2 (Alt+F4) brings the start window back")
        self.shot("6-start-again")

    def held_space_on_start(self):
        key("1")
        first = wait_until(lambda: self.focused_start_button() == 0, 2)
        self.require(first, 'start window: "1" gives the focus to the first button',
                     f"focused button: {self.focused_start_button()}")
        seen = self.hold("space", self.focused_start_button)
        after = self.focused_start_button()
        self.check(all(f == 1 for f in seen) and after == 1,
                   "start window: held SPACE moves the focus by one button only",
                   f"focused button during the hold {seen}, after it {after}")
        key("Return")
        self.open_exercise2("Return after the held SPACE opens exercise 2, the second button")
        self.close_exercise2("closing exercise 2 again brings the start window back")

    def leave(self):
        key("3")
        wait_until(lambda: self.focused_start_button() == 2, 2)
        key("Return")
        ended = wait_until(lambda: self.proc.poll() is not None, 3, interval=0.05)
        self.check(ended and self.proc.returncode == 0, '"3" then Return ends the program within 3 s',
                   "still running" if not ended else f"exit status {self.proc.returncode}")

    def lesson_reported(self):
        """The journey's answers, kept as they were given, make the teacher's
        spreadsheet and report, with no display."""
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        sheet, pdf = os.path.join(self.record, "risposte.csv"), os.path.join(self.record, "resoconto.pdf")
        made = subprocess.run([self.program, "--registro", self.record, "--esporta", sheet, "--resoconto", pdf],
                              env=env, capture_output=True, text=True, timeout=60)
        if not self.check(made.returncode == 0, "the lesson's record makes a spreadsheet and a report", made.stderr):
            return
        rows = list(csv.DictReader(open(sheet, encoding="utf-8-sig", newline=""), delimiter=";"))
        outcomes = [r["Esito"] for r in rows]
        self.check(rows and all(r["Alunno"] == "Alunno di prova" and r["Esercizio"] == "2" for r in rows)
                   and "esatta" in outcomes and "errata" in outcomes
                   and any(r["Tre rifiuti"] == "sì" for r in rows) and any(r["Aiuto"] == "rifiutato" for r in rows)
                   and any("scansione manuale" in r["Modi di uso"] for r in rows)
                   and any("tastiera" in r["Modi di uso"] for r in rows),
                   "every check of the journey is in the spreadsheet: right and wrong, help refused, the third refusal, "
                   "keyboard and scanning", f"{len(rows)} rows: {outcomes}")
        text = re.sub(r"[ \t]+", " ", subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                                                     text=True).stdout)
        wanted = [f"Risposte date {len(rows)}", f"Esatte al primo tentativo", "Resoconto di Alunno di prova"]
        shown = re.search(r"Mostrate dal programma (\d+)", text)
        self.check(all(w in text for w in wanted) and shown and int(shown.group(1)) >= 1,
                   "the report counts the same answers, and at least one shown by the program", text[:400])

    def run(self):
        self.launch()
        steps = [self.start_window, self.choose_exercise2, self.held_space_on_keypad, self.held_return_on_parts,
                 self.wrong_answer_and_refusal, self.right_answer, self.three_refusals, self.back_to_start,
                 self.held_space_on_start, self.leave]
        try:
            for step in steps:
                if self.proc.poll() is not None:
                    self.check(False, f"the program is running before {step.__name__}",
                               f"it ended with status {self.proc.returncode}")
                    break
                step()
        except Abort as e:
            print(f"# stopped after the failed check: {e}", flush=True)
            self.shot("failure")
        finally:
            self.stop()
        try:
            if not self.failures:
                self.lesson_reported()
        finally:
            shutil.rmtree(self.record, ignore_errors=True)
        return self.failures


def main():
    if len(sys.argv) != 4:
        print("usage: journeys.py PROGRAM OUTDIR PIDFILE", file=sys.stderr)
        return 2
    program, outdir, pidfile = sys.argv[1:]
    t0 = time.monotonic()
    failures = Journey(os.path.abspath(program), outdir, pidfile).run()
    print(f"# {failures} failed check(s) in {time.monotonic() - t0:.1f} s", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

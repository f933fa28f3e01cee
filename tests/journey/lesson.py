#!/usr/bin/python3
"""A lesson with one switch and the voice, played through the built program.

    /usr/bin/python3 lesson.py PATH/TO/melvora [--pace S] [--minutes M] [--seed N] [--keep DIR]
                                               [--rounds 1,2:1-2]

The pupil has a single switch (SPACE) and automatic scanning, and listens to
the program's voice. Four rounds: exercise 2, exercise 1, exercise 2,
exercise 1, twenty exercises in all, each left by its exit key and chosen
again on the start window. In each round: a right answer, a wrong one then
the help refused and a right answer, a wrong one and the help taken, and a
wrong one refused three times, which brings the program's message.

The journey watches the screen for the highlighted key (its colours, read
from the X server), presses SPACE when the key it wants is reached, early in
a step, and reads through the accessibility tree only where the keys lie
when a window opens and what the pupil sees after a press: the fraction or
the square to answer, the square built, the outcome, the exercise's number.
It records what the program's voice puts on a private sound sink.

It fails when
  - a phrase that should be heard is not: for every step of the highlight,
    every new exercise, every answer and the message there must be sound
    within a moment (a phrase cut off by a newer one still sounds); a key
    the highlight stays on while it is pressed counts once, as it arrives;
  - a phrase the voice was asked for never reaches the sound server though
    no newer phrase cut it off, or one it took is not in the recording (the
    program's phrase log, MELVORA_SOUND_LOG, laid beside the recording: see
    hearing.py);
  - the pupil is left without a way on: the highlight stops moving, a press
    does not act, or the message cannot be closed with the switch;
  - a press acts on another key or twice: the square does not show what the
    presses built;
  - the program's resident memory grows by more than 6 MiB from the end of
    the first round to the end of the lesson (a program built with the
    address sanitizer only reports it: the sanitizer's quarantine of freed
    memory grows by itself).
With --minutes the rounds go on until that much time has passed, at a
pupil's pace (the bench's long lesson). With --rounds only those of the four
rounds are played, in that order; a round of exercise 1 may be played in
parts ("2:1-2", its first two exercises), as that exercise counts the
refusals of each exercise alone (the suite plays the rounds and the parts
side by side, one program each, so that the lesson does not set the pace of
the whole run; the memory of a round or a part played alone is measured from
the end of its first exercise).
One line per check ("ok - ..." / "not ok - ..."), a summary, exit 1 on failure.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import session  # noqa: E402
import hearing  # noqa: E402
from xdrive import Box, grab  # noqa: E402

START_TITLE = "FRAZIONI DI QUANTITA' CONTINUE"
EXERCISE_TITLE = "Frazioni di quantit\u00e0 continue %d"
KEY_FOCUS = (0xFF, 0xC0, 0x80)
RING = (0, 0, 0)
NUMBERS = {"un": 1, "due": 2, "tre": 3, "quattro": 4, "cinque": 5, "sei": 6, "sette": 7, "otto": 8}
PARTS = {"mezz": 2, "terz": 3, "quart": 4, "quint": 5, "sest": 6, "settim": 7, "ottav": 8, "non": 9}
MEMORY_GROWTH_KIB = 6 * 1024
# The lesson: which exercise, and how each of its exercises goes.
ROUNDS = [(2, ["right", "refused", "helped", "right", "three", "right"]),
          (1, ["right", "refused", "helped", "three"]),
          (2, ["right", "helped", "refused", "three", "right", "right"]),
          (1, ["refused", "right", "three", "helped"])]

pyatspi = None


# Counts as the square's description says them: "una colorata", "tre colorate".
COUNTS = ["nessuna", "una", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"]


def square_words(parts, coloured):
    return f"diviso in {COUNTS[parts]} parti, " + ("nessuna colorata" if coloured == 0 else
                                                   "una colorata" if coloured == 1 else f"{COUNTS[coloured]} colorate")


def with_address_sanitizer(program):
    """Whether the program was built with the address sanitizer."""
    linked = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    return "libasan" in linked


# The keys as a screen reader names them, back to their captions.
SPOKEN = {"s\u00ec": "SI", "no": "NO", "pi\u00f9": "+", "meno": "-"}


class Stuck(Exception):
    """The pupil has no way on: the journey cannot go further."""


class Lesson:
    def __init__(self, program, pace, seed, keep):
        self.program, self.pace, self.keep = program, pace, keep
        self.rng = random.Random(seed)
        self.react = (0.0, 0.0)  # the pupil's delay before pressing, seconds
        self.failures = 0
        self.presses = 0
        self.expected = []  # (monotonic time, what should be heard)
        self.lit = None  # the key the highlight was last seen on
        self.exercises = 0
        self.after_exercise = None  # called after each exercise played
        self.started = time.monotonic()

    # --- reporting ----------------------------------------------------------------
    def check(self, ok, what, detail=""):
        print(("ok - " if ok else "not ok - ") + what + ("" if ok or not detail else f": {detail}"), flush=True)
        if not ok:
            self.failures += 1
        return ok

    def expect_heard(self, what, at=None):
        self.expected.append((time.monotonic() if at is None else at, what))

    # --- the session and the program ---------------------------------------------
    def start(self):
        global pyatspi
        self.s = session.Session(pulse=True, a11y=True, home=True)
        import pyatspi as p
        pyatspi = p
        self.wav = self.s.path("lesson.wav")
        self.recording_from = time.monotonic()
        self.s.record(self.wav)
        self.log = self.s.path("phrases.log")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", MELVORA_SOUND_LOG=self.log)
        self.err = self.s.path("melvora.err")
        self.proc = self.s.spawn([self.program, "--voce", "--scansione-automatica", f"{self.pace:g}"],
                                 "melvora.err", env=env, cwd=self.s.dir)
        self.app = session.wait_for(self._find_app, 20, what="the program on the accessibility bus")

    def _find_app(self):
        if self.proc.poll() is not None:
            raise Stuck(f"the program ended with {self.proc.returncode}")
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.get_process_id() == self.proc.pid and a.childCount > 0:
                return a
        return None

    def rss_kib(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            m = re.search(r"VmRSS:\s+(\d+) kB", f.read())
        return int(m.group(1)) if m else 0

    def stop(self):
        if getattr(self, "s", None):
            if self.keep:
                os.makedirs(self.keep, exist_ok=True)
                for name in ("lesson.wav", "melvora.err", "phrases.log", "expected.txt"):
                    if os.path.exists(self.s.path(name)):
                        subprocess.run(["cp", self.s.path(name), self.keep])
            self.s.stop()

    # --- the accessibility tree, read where the pupil looks ------------------------
    def window(self, title, timeout=10):
        def showing():
            for w in self.app:
                if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
                    return w
            return None
        return session.wait_for(showing, timeout, what=f"the window {title!r}")

    def walk(self, acc):
        yield acc
        for i in range(acc.childCount):
            c = acc.getChildAtIndex(i)
            if c is not None:
                yield from self.walk(c)

    def keys(self, win):
        """Every key of a window: (name, description) -> its box on the screen."""
        found = {}
        for a in self.walk(win):
            if a.getRoleName() == "push button":
                e = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                name = SPOKEN.get(a.name.strip(), a.name.strip())
                found[(name, a.description)] = Box(e.x, e.y, e.x + e.width, e.y + e.height)
        return found

    def square(self, win):
        for a in self.walk(win):
            if a.getRoleName() == "image" and a.name == "Quadrato":
                return a.description
        return None

    def label(self, win, pattern):
        """The first label whose text matches pattern, or None."""
        for a in self.walk(win):
            if a.getRoleName() == "label" and re.fullmatch(pattern, a.name.strip()):
                return a.name.strip()
        return None

    def acted(self, what, condition, timeout=5):
        """A press must act: what it brings comes within a few seconds."""
        try:
            return session.wait_for(condition, timeout, what=what)
        except TimeoutError:
            self.check(False, f"the switch acts at once: {what}", f"not within {timeout} s of the press")
            raise Stuck(f"a press did not act: {what}") from None

    def label_fraction(self, win):
        for a in self.walk(win):
            if a.getRoleName() == "label":
                m = re.fullmatch(r"(\w+) (\w+)", a.name.strip())
                if m and m.group(1) in NUMBERS and m.group(2)[:-1] in PARTS:
                    return NUMBERS[m.group(1)], PARTS[m.group(2)[:-1]]
        return None

    # --- the highlight, read from the screen ----------------------------------------
    def focused(self, keys, ring):
        """The one key that shows the highlight now, or None."""
        left = min(b.left for b in keys.values())
        top = min(b.top for b in keys.values())
        right = max(b.right for b in keys.values())
        bottom = max(b.bottom for b in keys.values())
        shot = grab((0, 0), Box(left, top, right, bottom))
        lit = []
        for k, b in keys.items():
            if b.width <= 12 or b.height <= 6:
                continue
            if ring:
                on = shot.at(b.left + 10, b.top + 2) == RING
            else:
                on = shot.at(b.left + 6, (b.top + b.bottom) // 2) == KEY_FOCUS
            if on:
                lit.append(k)
        return lit[0] if len(lit) == 1 else None

    def press_when_reached(self, keys, want, times=1, ring=False, what=""):
        """Waits until the highlight reaches `want`, then presses SPACE `times`
        times. Every step of the highlight on the way should be heard. The
        pupil presses only early in a step, never as it moves on."""
        # A step lasts the key's name and then the interval; on the start
        # window the highlight goes from its exit key through the menu's two
        # entries, which are no keys, before it is back on the first: three
        # steps with no new key to see.
        stall = max(4 * (self.pace + 1.2), self.pace + 5.0)
        last, since = None, time.monotonic()
        deadline = since + 40 * self.pace + 30
        while True:
            now = time.monotonic()
            k = self.focused(keys, ring)
            if k is not None and k != last:
                first = last is None
                last, since = k, now
                # The key the highlight was last seen on, pressed and not yet
                # left, has had its name said when it came there: only a key
                # it moved to since is new.
                if k != self.lit:
                    self.expect_heard(f"the highlight on {k[0]!r}" + (" (first seen after a press)" if first else ""),
                                      now)
                self.lit = k
            if last == want and now - since < self.pace / 2:
                delay = self.rng.uniform(*self.react)
                if now - since + delay < self.pace / 2:
                    time.sleep(delay)
                    break
            if now - since > stall:
                raise Stuck(f"{what}: the highlight stayed {now - since:.1f} s on {last!r} while waiting for {want!r}")
            if now > deadline:
                raise Stuck(f"{what}: the highlight never reached {want!r}")
            time.sleep(0.02)
        for i in range(times):
            subprocess.run(["xdotool", "key", "space"], check=True)
            self.presses += 1
            if i + 1 < times:
                time.sleep(min(0.15, self.pace / 4))  # a pupil's quick presses, one after another

    # --- the start window -------------------------------------------------------------
    def choose(self, exercise):
        win = self.window(START_TITLE, 15)
        keys = session.wait_for(lambda: (lambda k: k if len(k) == 3 else None)(self.keys(win)), 10,
                                what="the start window's three keys")
        names = sorted(keys, key=lambda k: keys[k].top)
        self.press_when_reached(keys, names[exercise - 1], ring=True, what=f"choosing exercise {exercise}")
        w = self.window(EXERCISE_TITLE % exercise, 10)
        self.expect_heard(f"exercise {exercise} opening")
        return w

    # --- one exercise, each way it can go ------------------------------------------------
    def message(self, what):
        """The three refusals' message: closed with the switch, SPACE."""
        def box():
            for w in self.app:
                if w is not None and w.getRoleName() in ("dialog", "alert") and \
                        w.getState().contains(pyatspi.STATE_SHOWING):
                    return w
            return None
        b = session.wait_for(box, 10, what="the three refusals' message")
        self.expect_heard("the three refusals' message")
        # The switch is pressed once the message has the keyboard.
        try:
            session.wait_for(lambda: b.getState().contains(pyatspi.STATE_ACTIVE), 5, what="the message active")
        except TimeoutError:
            self.check(False, f"{what}: the three refusals' message takes the keyboard", "not active within 5 s")
        subprocess.run(["xdotool", "key", "space"], check=True)
        self.presses += 1
        try:
            session.wait_for(lambda: box() is None, 3 * self.pace + 3, what="the message to close")
            self.check(True, f"{what}: SPACE closes the three refusals' message")
        except TimeoutError:
            self.check(False, f"{what}: SPACE closes the three refusals' message",
                       "still open; ENTER closes it so that the lesson can go on")
            subprocess.run(["xdotool", "key", "Return"], check=True)
            session.wait_for(lambda: box() is None, 5, what="the message to close by ENTER")

    def refuse_or_take(self, win, tag, take):
        """Answers the help panel: SI, or NO. Returns True when the exercise
        ended (the answer shown: SI, or the refusal that makes three)."""
        help_keys = session.wait_for(lambda: self._help_keys(win), 5, what="the help panel")
        self.expect_heard("the help question")
        want = next(k for k in help_keys if k[0] == ("SI" if take else "NO"))
        self.press_when_reached(help_keys, want, what=tag)
        if take:
            return True
        self.refusals += 1
        if self.refusals == 3:
            self.refusals = 0
            self.message(tag)
            return True
        return False

    def play(self, win, how, tag, answer):
        """One exercise, `how`: right; refused (wrong, NO, then right); helped
        (wrong, SI); three (wrong and NO until the third refusal's message)."""
        if how == "right":
            answer(True)
            return
        while True:
            answer(False)
            if self.refuse_or_take(win, tag, take=(how == "helped")):
                return
            if how == "refused":
                answer(True)
                return

    def exercise2(self, win, how):
        keys = self.keys(win)
        by = {}
        for (name, desc), b in keys.items():
            row = "n" if "numeratore" in desc else "d" if "denominatore" in desc else ""
            by[{"+": "plus", "-": "minus"}.get(name, name) + row] = (name, desc)
        n, d = session.wait_for(lambda: self.label_fraction(win), 5, what="the fraction to build")
        tag = f"exercise 2, no. {self.exercises + 1} ({n}/{d}, {how})"

        def answer(right):
            # From an empty square: d - 1 presses on the parts' "+" make d parts.
            coloured = n if right else n + 1
            self.press_when_reached(keys, by["plusd"], d - 1, what=tag)
            self.press_when_reached(keys, by["plusn"], coloured, what=tag)
            want = square_words(d, coloured)
            try:
                session.wait_for(lambda: self.square(win) == want, 5, what="the square")
            except TimeoutError:
                self.check(False, f"{tag}: each press acts once, on the key in focus",
                           f"the square reads {self.square(win)!r}, not {want!r}")
                raise Stuck("the square is not what the presses built") from None
            self.press_when_reached(keys, by["Verifica"], what=tag)
            self.expect_heard("the answer: " + ("Esatto" if right else "Errato"))
            self.acted(f"{tag}: the answer", lambda: self.label(win, "Esatto" if right else "Errato"))

        self.play(win, how, tag, answer)
        self.exercises += 1
        return keys, by

    def _help_keys(self, win):
        k = {key: b for key, b in self.keys(win).items() if key[0] in ("SI", "NO")}
        return k if len(k) == 2 and all(b.width > 12 for b in k.values()) else None

    def exercise1(self, win, how):
        keys = self.keys(win)
        by = {name: (name, desc) for (name, desc) in keys}
        sq = session.wait_for(lambda: self.square(win), 5, what="the square to answer")
        m = re.fullmatch(r"diviso in (\w+) parti, (\w+) colorat[ae]", sq or "")
        if not m or m.group(1) not in COUNTS or m.group(2) not in COUNTS:
            raise Stuck(f"exercise 1's square reads {sq!r}")
        d, n = COUNTS.index(m.group(1)), COUNTS.index(m.group(2))
        tag = f"exercise 1, no. {self.exercises + 1} ({n}/{d}, {how})"
        self.refusals = 0  # exercise 1 counts the refusals of each exercise

        def answer(right):
            self.press_when_reached(keys, by[str(n if right else n + 1)], what=tag)
            self.press_when_reached(keys, by["Linea"], what=tag)
            self.press_when_reached(keys, by[str(d)], what=tag)
            self.press_when_reached(keys, by["Verifica"], what=tag)
            self.expect_heard("the answer: " + ("Esatto" if right else "Errato"))
            if right:
                self.acted(f"{tag}: the answer", lambda: self.label(win, "Esatto"))
            else:
                self.acted(f"{tag}: the help panel", lambda: self._help_keys(win))

        self.play(win, how, tag, answer)
        self.exercises += 1
        return keys, by

    def round(self, exercise, plan):
        win = self.choose(exercise)
        self.refusals = 0  # a window opened afresh counts from none
        keys = by = {}
        for i, how in enumerate(plan):
            if i:
                done = self.label(win, r"Operazione \d+")
                self.press_when_reached(keys, by["Nuova frazione"], what="the next exercise")
                self.expect_heard("a new exercise")
                self.acted('"Nuova frazione" brings the next exercise',
                           lambda: (lambda now: now and now != done)(self.label(win, r"Operazione \d+")))
            if exercise == 2:
                keys, by = self.exercise2(win, how)
            else:
                keys, by = self.exercise1(win, how)
            if self.after_exercise:
                self.after_exercise()
        self.check(True, f"exercise {exercise}: {', '.join(plan)}")
        exit_key = by["Esci" if exercise == 2 else "Esco"]
        self.press_when_reached(keys, exit_key, what=f"leaving exercise {exercise}")
        self.window(START_TITLE, 10)
        self.check(True, f"exercise {exercise} left by its exit key; the start window is back")

    # --- what was heard ------------------------------------------------------------------
    def said_to_the_end(self, timeout=20):
        """Waits, before the recording is stopped, until every phrase asked for
        up to the last moment that should be heard has been said to its end
        (or cut off, or lost), and the recording holds the moments that follow
        it: the lesson's last press may come as the highlight reaches the exit
        key, before its name has sounded. The start window's scanning goes on
        asking for new phrases meanwhile; those are not waited for."""
        if not self.expected:
            return
        last = max(t for t, _ in self.expected)

        def said():
            with open(self.log, errors="replace") as f:
                phrases = hearing.read_log(f)
            due = [p for p in phrases.values() if p.asked is not None and p.asked <= last + 0.5]
            if any(p.ended is None and p.lost is None for p in due):
                return False
            until = max([last + hearing.HEARD_WITHIN] +
                        [p.first + (p.length or 0) + 0.1 for p in due if p.first is not None and p.ended == "heard"])
            return self.recording_from + hearing.recorded_seconds(self.wav) >= until

        try:
            session.wait_for(said, timeout, step=0.1, what="the last phrases said and recorded")
        except TimeoutError:
            print(f"# the last phrases were not all said and recorded within {timeout} s", flush=True)

    def heard(self):
        """What was not heard: the moments with no sound near them, each with
        the phrase the program asked for near it, if any; the phrases the
        sound server took that the recording does not hold; the phrases that
        never reached it. And the seconds of sound."""
        flags = hearing.audible(self.wav)
        with open(self.s.path("expected.txt"), "w") as f:
            f.write(f"recording_from {self.recording_from:.6f} started {self.started:.6f}\n")
            for t, what in self.expected:
                f.write(f"{t:.6f} {what}\n")
        phrases = {}
        if os.path.exists(self.log):
            with open(self.log, errors="replace") as f:
                phrases = hearing.read_log(f)
        asked = sorted((p.asked, p) for p in phrases.values() if p.asked is not None)
        missing = []
        for t, what in hearing.missing_moments(flags, self.expected, self.recording_from):
            near = [p for at, p in asked if t - 2.0 <= at <= t + 0.2]
            why = (f"the last phrase asked, {near[-1].words!r}, {t - near[-1].asked:.1f} s before" if near
                   else "no phrase was asked for near it")
            missing.append(f"{what} at {t - self.started:.1f} s ({why})")
        unheard = [f"{p.number} {p.words!r} at {p.first - self.started:.1f} s"
                   for p in hearing.unheard_phrases(flags, phrases, self.recording_from)]
        lost = [f"{p.number} {p.words!r} ({p.ended or p.lost or 'never given to the sound server'})"
                for p in hearing.lost_phrases(phrases, until=self.recording_from + len(flags) / 100 - 1.0)]
        taken = sum(1 for p in phrases.values() if p.first is not None)
        return missing, unheard, lost, len(asked), taken, sum(flags) / 100.0


def round_part(asked):
    """A round by its number, or some of its exercises: "2", "2:3-4"."""
    number, _, part = asked.partition(":")
    if not number.isdigit() or not 1 <= int(number) <= len(ROUNDS):
        raise ValueError(asked)
    exercise, plan = ROUNDS[int(number) - 1]
    if part:
        first, _, last = part.partition("-")
        if not (first.isdigit() and last.isdigit() and 1 <= int(first) <= int(last) <= len(plan)):
            raise ValueError(asked)
        if exercise == 2 and part != f"1-{len(plan)}":
            # Exercise 2 counts the refusals of the whole window towards the
            # three: its round is played whole.
            raise ValueError(asked)
        plan = plan[int(first) - 1:int(last)]
    return exercise, plan


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("program")
    ap.add_argument("--pace", type=float, default=0.6, help="the scanning interval, seconds (0.6)")
    ap.add_argument("--minutes", type=float, default=0, help="go on with rounds for this long, at a pupil's pace")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--keep", help="copy the recording, the program's messages and its phrase log here")
    ap.add_argument("--rounds", default="1,2,3,4", help="which of the four rounds, in order (1,2,3,4)")
    a = ap.parse_args()
    try:
        rounds = [round_part(r) for r in a.rounds.split(",")]
    except ValueError:
        ap.error(f"--rounds takes round numbers from 1 to {len(ROUNDS)}, each with the exercises to play "
                 "if not all (2:1-2), separated by commas")
    lesson = Lesson(os.path.abspath(a.program), a.pace, a.seed, a.keep)
    if a.minutes:
        lesson.react = (0.05, 0.35)
    stuck = None
    try:
        lesson.start()
        first_rss = None
        # One round alone is measured from the end of its first exercise.
        since = "the first round"
        if len(rounds) == 1 and not a.minutes:
            since = "the first exercise"

            def first_exercise_done():
                nonlocal first_rss
                if first_rss is None:
                    first_rss = lesson.rss_kib()
            lesson.after_exercise = first_exercise_done
        i = 0
        while True:
            exercise, plan = rounds[i % len(rounds)]
            lesson.round(exercise, plan)
            i += 1
            if first_rss is None:
                first_rss = lesson.rss_kib()
            if a.minutes:
                if time.monotonic() - lesson.started > a.minutes * 60:
                    break
            elif i == len(rounds):
                break
        last_rss = lesson.rss_kib()
        grown = (f"resident memory after {since} {first_rss // 1024} MiB, at the end "
                 f"{last_rss // 1024} MiB: it grew by {(last_rss - first_rss) / 1024:.1f} MiB, at most "
                 f"{MEMORY_GROWTH_KIB // 1024}")
        if with_address_sanitizer(a.program):
            # The sanitizer keeps freed memory aside (its quarantine, hundreds
            # of MiB) to catch late uses: there the growth says nothing of the
            # program's own, which the plain build's lesson bounds.
            print(f"# {grown}: not bounded under the address sanitizer")
        else:
            lesson.check(last_rss - first_rss <= MEMORY_GROWTH_KIB, grown)
    except (Stuck, TimeoutError) as e:
        stuck = e
        lesson.check(False, "the pupil always has a way on", str(e))
    finally:
        seconds = time.monotonic() - lesson.started
        try:
            if getattr(lesson, "proc", None) is not None and lesson.proc.poll() is None:
                lesson.check(True, "the program is still running")
            elif getattr(lesson, "proc", None) is not None:
                lesson.check(False, "the program is still running", f"it ended with {lesson.proc.returncode}")
            if getattr(lesson, "wav", None) and os.path.exists(lesson.wav):
                # What was said up to the end: the recorder is stopped first,
                # once the last phrases are in the recording.
                lesson.said_to_the_end()
                for p in lesson.s.procs:
                    if p.args and p.args[0] == "parecord":
                        session.end(p)
                missing, unheard, lost, asked, taken, sound = lesson.heard()

                def some(items):
                    return "; ".join(items[:8]) + (f" and {len(items) - 8} more" if len(items) > 8 else "")
                lesson.check(not missing, f"every phrase that should be heard is heard "
                             f"({len(lesson.expected) - len(missing)} of {len(lesson.expected)})", some(missing))
                lesson.check(asked > 0 and not lost, f"every phrase the voice was asked for reaches the sound "
                             f"server, or is cut off by a newer one ({asked - len(lost)} of {asked})", some(lost))
                lesson.check(taken > 0 and not unheard, f"every phrase the sound server took is in the recording "
                             f"({taken - len(unheard)} of {taken})", some(unheard))
                print(f"# {lesson.exercises} exercises, {lesson.presses} presses in {seconds:.0f} s; "
                      f"{len(lesson.expected)} moments that should be heard; {sound:.0f} s of sound", flush=True)
            with open(lesson.err, errors="replace") as f:
                for line in f.read().splitlines()[:10]:
                    print(f"# melvora: {line}")
        finally:
            lesson.stop()
    if stuck is None:
        planned = sum(len(plan) for _, plan in rounds)
        lesson.check(lesson.exercises >= planned or a.minutes, f"{lesson.exercises} exercises played")
    return 1 if lesson.failures else 0


if __name__ == "__main__":
    sys.exit(main())

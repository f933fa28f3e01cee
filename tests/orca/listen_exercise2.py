"""What a blind pupil hears on exercise 2, through a real screen reader.

Usage: /usr/bin/python3 listen_exercise2.py PATH/TO/melvora

Runs Orca headless, in Italian, with its speech off (it still logs every
utterance), on private X, D-Bus and accessibility buses (transcript.py and
harness.py beside this file), drives the program with real keys and checks
what Orca says: the exit button as a word; the window's task once, the first thing after its
title, with the fraction to build; the keys "più" and "meno" as words, the two
"più" told apart by their rows; the coloured "più" on a square not yet divided
saying why it does nothing; the square as it is built, its parts counted in
words ("una colorata"); each outcome with the new score in one sentence, a
wrong one heard once and before the help question, itself heard once, with
its "sì"; the third refusal's message. One line per check
("ok - ..." or "not ok - ..."), then the whole transcript; the exit status is
1 if any check failed.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import transcript as T  # noqa: E402
from transcript import Report, said, saying  # noqa: E402

START = "FRAZIONI DI QUANTITA' CONTINUE"
EXERCISE2 = "Frazioni di quantit\u00e0 continue 2"
NUMBERS = {"un": 1, "due": 2, "tre": 3, "quattro": 4, "cinque": 5, "sei": 6, "sette": 7, "otto": 8}
PARTS = {"mezz": 2, "terz": 3, "quart": 4, "quint": 5, "sest": 6, "settim": 7, "ottav": 8, "non": 9}
WORDS = {1: "una", 2: "due", 3: "tre", 4: "quattro", 5: "cinque", 6: "sei", 7: "sette", 8: "otto", 9: "nove"}
TASK = "Compito: costruisci la rappresentazione grafica"




def first_index(lines, test):
    return next((i for i, w in enumerate(lines) if test(w)), None)


def heard_fraction(lines):
    """The fraction to build, from 'Frazione: tre quinti'."""
    for line in lines:
        m = re.search(r"Frazione: (\w+) (\w+)", line)
        if m and m.group(1) in NUMBERS and m.group(2)[:-1] in PARTS:
            return NUMBERS[m.group(1)], PARTS[m.group(2)[:-1]]
    return None



def main():
    if len(sys.argv) != 2:
        print("usage: listen_exercise2.py PATH/TO/melvora", file=sys.stderr)
        return 2
    report = Report()
    # Each step waits until Orca has said what the step should bring and has
    # caught up with the program's events; a step that brings the wrong words
    # waits out the time and fails with what was heard.
    run = T.OrcaRun(audio="none", gap=0.4)
    try:
        run.start([os.path.abspath(sys.argv[1])], window=START, until=saying("pulsante"))
        step = run.step("the exit button", ["3"], until=saying("Esci pulsante"))
        report.check(any(w.startswith("Esci pulsante") for w in said(step)),
                     "the start window's exit button is said as the word 'Esci'", said(step))

        step = run.step("open exercise 2", ["2", "Return", "window:" + EXERCISE2],
                        until=lambda lines: heard_fraction(lines) is not None
                        and saying("+ pulsante", "denominatore")(lines))
        lines = said(step)
        target = heard_fraction(lines)
        report.check(target is not None, "exercise 2 opens saying the fraction to build", lines)
        title = first_index(lines, lambda w: w.startswith(EXERCISE2))
        task = first_index(lines, lambda w: TASK in w)
        report.check(title is not None and task is not None and task == title + 1
                     and sum(TASK in w for w in lines) == 1,
                     f"its task is said once, the first thing after its title: {TASK!r}", lines)
        report.check(not any(w.strip().rstrip(".").strip() == "notifica" for w in lines),
                     "the window opens with no empty announcement", lines)
        report.check(any(w.startswith("pi\u00f9 pulsante") for w in lines) and any("denominatore" in w for w in lines)
                     and not any("+" in w for w in lines),
                     "the focused parts key is said 'pi\u00f9', with what it does and its row, the denominator's", lines)

        step = run.step("the coloured '+'", ["1"], until=saying("numeratore"))
        lines = said(step)
        report.check(any("numeratore" in w for w in lines) and not any("denominatore" in w for w in lines),
                     "the coloured-parts 'pi\u00f9' is told apart: its row is the numerator's", lines)
        report.check(any("Ora non fa niente: il quadrato non \u00e8 ancora diviso" in w for w in lines),
                     "on a square not yet divided, the coloured 'pi\u00f9' says why it does nothing", lines)
        step = run.step("the coloured '-'", ["2"], until=saying("pulsante"))
        lines = said(step)
        report.check(any(w.startswith("meno pulsante") for w in lines) and not any("trattino" in w for w in lines),
                     "the minus key is said 'meno', not 'trattino'", lines)
        if target is None:
            return 1
        n, d = target

        colorate = "una colorata" if n == 1 else f"{WORDS[n]} colorate"
        built = f"diviso in {WORDS[d]} parti, {colorate}"
        right = "Esatto. Risposte esatte 1, errate 0"
        run.step("parts", ["3"] + ["Return"] * (d - 1), until=saying(f"diviso in {WORDS[d]} parti"))
        run.step("coloured", ["1"] + ["Return"] * n, until=saying(built))
        step = run.step("check", ["v", "Return"], until=saying(right))
        everything = [w for st in run.transcript[-3:] for w in said(st)]
        report.check(any(built in w for w in everything),
                     f"the square is said as it is built, its parts counted in words: {built!r}", everything)
        report.check(any(right in w for w in said(step)),
                     f"a right answer is heard with the new score in one sentence: {right!r}", said(step))

        step = run.step("next exercise", ["n"], until=lambda lines: heard_fraction(lines) is not None)
        report.check(heard_fraction(said(step)) is not None, "the next exercise says its fraction", said(step))
        step = run.step("a wrong answer", ["1", "Return", "v", "Return"], until=saying("Errato", "Ti aiuto ?"))
        lines = said(step)
        wrong = "Errato. Risposte esatte 1, errate 1"
        outcome = next((i for i, w in enumerate(lines) if wrong in w), None)
        question = next((i for i, w in enumerate(lines) if "Ti aiuto ?" in w), None)
        report.check(outcome is not None and question is not None
                     and (outcome < question or (outcome == question
                                                 and lines[outcome].index(wrong) < lines[outcome].index("Ti aiuto ?"))),
                     f"a wrong answer is heard with the new score in one sentence: {wrong!r}, "
                     "then the help question: 'Ti aiuto ?'", lines)
        report.check(sum("Errato" in w for w in lines) == 1 and sum("Ti aiuto ?" in w for w in lines) == 1,
                     "the outcome and the help question are each heard once", lines)
        report.check(any(w.startswith("s\u00ec pulsante") for w in lines) and not any("SI" in w for w in lines),
                     "and its yes key is said 's\u00ec', not spelled", lines)

        # Two more refusals, each after a wrong answer: the third brings the message.
        for _ in range(2):
            run.step("refuse the help", ["n"], until=saying("pi\u00f9 pulsante"))
            run.step("a wrong answer", ["1", "Return", "v", "Return"], until=saying("Ti aiuto ?"))
        step = run.step("the third refusal", ["n"], until=saying("Hai gi\u00e0 fatto 3 tentativi"))
        lines = said(step)
        report.check(any(w.startswith("allerta") for w in lines)
                     and any("Hai gi\u00e0 fatto 3 tentativi" in w for w in lines),
                     "the third refusal's message is heard as an alert, with its text", lines)
    finally:
        run.stop()
        for st in run.transcript:
            T.print_step(st)
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())

"""What a blind pupil hears on exercise 1, through a real screen reader.

Usage: /usr/bin/python3 listen_exercise1.py PATH/TO/melvora

Runs Orca headless, in Italian, as listen_exercise2.py does, and checks what
Orca says while the pupil types: the window's task once, after its title, and
the square with its coloured quarters counted in words; the first key saying
why it does nothing (a numerator does not begin with zero); each digit, the
bar and the fraction echoed as they are typed ("due", "fratto", "due
quarti"); a wrong answer with the new score in one sentence, the help with
its "sì" and the answer it shows as a fraction in words; a right answer with
the new score. One line per check ("ok - ..." or "not ok - ..."), then the
whole transcript; the exit status is 1 if any check failed.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import transcript as T  # noqa: E402
from transcript import Report, said, saying  # noqa: E402

START = "FRAZIONI DI QUANTITA' CONTINUE"
EXERCISE1 = "Frazioni di quantit\u00e0 continue 1"
TASK = "Compito: scrivi il valore della parti colorate"
DIGITS = {1: "uno", 2: "due", 3: "tre"}
COLOURED = {"una": 1, "due": 2, "tre": 3}
QUARTERS = {1: "un quarto", 2: "due quarti", 3: "tre quarti"}




def notices(lines):
    """What the window announced, without Orca's own 'notifica' and the final stop."""
    return [w[len("notifica "):].rstrip(".") for w in lines if w.startswith("notifica ")]


def coloured_quarters(lines):
    """How many quarters are coloured, from 'diviso in quattro parti, tre colorate'."""
    found = None
    for line in lines:
        m = re.search(r"diviso in quattro parti, (una|due|tre) colorat[ae]", line)
        if m:
            found = COLOURED[m.group(1)]
    return found



def noticed(words):
    """A test of a step's utterances: `words` announced."""
    return lambda lines: words in notices(lines)


def main():
    if len(sys.argv) != 2:
        print("usage: listen_exercise1.py PATH/TO/melvora", file=sys.stderr)
        return 2
    report = Report()
    run = T.OrcaRun(audio="none", gap=0.4)
    try:
        run.start([os.path.abspath(sys.argv[1])], window=START, until=saying("pulsante"))
        step = run.step("open exercise 1", ["1", "Return", "window:" + EXERCISE1],
                        until=lambda lines: coloured_quarters(lines) is not None)
        lines = said(step)
        title = next((i for i, w in enumerate(lines) if w.startswith(EXERCISE1)), None)
        task = next((i for i, w in enumerate(lines) if TASK in w), None)
        report.check(title is not None and task is not None and task > title
                     and sum(TASK in w for w in lines) == 1,
                     f"its task is said once, after its title: {TASK!r}", lines)
        n = coloured_quarters(lines)
        report.check(n is not None, "and the square: 'diviso in quattro parti', the coloured ones in words", lines)
        report.check(any("Ora non fa niente: il numeratore non comincia con zero" in w for w in lines),
                     "the focused '0' says why it does nothing before a numerator", lines)
        if n is None:
            return 1

        wrong = n % 3 + 1  # another number of quarters
        step = run.step("a digit", [str(wrong)], until=noticed(DIGITS[wrong]))
        report.check(DIGITS[wrong] in notices(said(step)),
                     f"the typed numerator is echoed as a word: {DIGITS[wrong]!r}", said(step))
        step = run.step("the bar", ["l"], until=noticed("fratto"))
        report.check("fratto" in notices(said(step)), "the bar is echoed: 'fratto'", said(step))
        step = run.step("the denominator", ["4"], until=noticed(QUARTERS[wrong]))
        report.check(QUARTERS[wrong] in notices(said(step)),
                     f"the denominator brings the fraction in words: {QUARTERS[wrong]!r}", said(step))

        step = run.step("a wrong check", ["v", "Return"], until=saying("Errato", "Ti aiuto ?"))
        lines = said(step)
        report.check("Errato. Risposte esatte 0, errate 1" in notices(lines),
                     "a wrong answer with the new score in one sentence: 'Errato. Risposte esatte 0, errate 1'",
                     lines)
        report.check(any("Ti aiuto ?" in w for w in lines) and any(w.startswith("s\u00ec pulsante") for w in lines),
                     "the help question and its yes key said 's\u00ec'", lines)
        step = run.step("help accepted", ["s"], until=saying("Frazione:"))
        report.check(f"Frazione: {QUARTERS[n]}" in notices(said(step)),
                     f"the answer shown is said as a fraction in words: 'Frazione: {QUARTERS[n]}'", said(step))

        step = run.step("next question", ["n"], until=lambda lines: coloured_quarters(lines) is not None)
        n = coloured_quarters(said(step))
        report.check(n is not None, "the next question says its square, even when it reads as before", said(step))
        if n is None:
            return 1
        step = run.step("the right answer", [str(n), "l", "4", "v", "Return"], until=saying("Esatto"))
        lines = said(step)
        heard = notices(lines)
        report.check(heard[:3] == [DIGITS[n], "fratto", QUARTERS[n]],
                     f"typed again: {DIGITS[n]!r}, 'fratto', {QUARTERS[n]!r}", lines)
        report.check("Esatto. Risposte esatte 1, errate 1" in heard,
                     "a right answer with the new score in one sentence: 'Esatto. Risposte esatte 1, errate 1'",
                     lines)
    finally:
        run.stop()
        for st in run.transcript:
            T.print_step(st)
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())

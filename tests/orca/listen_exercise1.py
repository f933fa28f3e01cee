"""What a blind pupil hears on exercise 1, through a real screen reader.

Usage: /usr/bin/python3 listen_exercise1.py PATH/TO/melvora

Runs Orca headless, in Italian, as listen_exercise2.py does, and checks what
Orca says while the pupil types: the window's task once, the first thing after its title, and
the square with its coloured quarters counted in words; the first key saying
why it does nothing (a numerator does not begin with zero); each typed key
heard once, beyond Orca's own key echo: a digit and the bar as their keys,
the bar saying nothing of doing nothing once it has drawn the line and
saying once why it does nothing when pressed again, the denominator with the fraction it
makes ("due quarti"); a wrong answer with the new score in one sentence,
heard once and before the offer of help, the help with its "s\u00ec" and the
answer it shows as a fraction in words; a right answer with the new score.
One line per check ("ok - ..." or "not ok - ..."), then the
whole transcript; the exit status is 1 if any check failed.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import transcript as T  # noqa: E402
from transcript import Report, program_said, said, saying  # noqa: E402

START = "FRAZIONI DI QUANTITA' CONTINUE"
EXERCISE1 = "Frazioni di quantit\u00e0 continue 1"
TASK = "Compito: scrivi il valore delle parti colorate"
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
        report.check(title is not None and task is not None and task == title + 1
                     and sum(TASK in w for w in lines) == 1,
                     f"its task is said once, the first thing after its title: {TASK!r}", lines)
        n = coloured_quarters(lines)
        report.check(n is not None, "and the square: 'diviso in quattro parti', the coloured ones in words", lines)
        report.check(any("Ora non fa niente: il numeratore non comincia con zero" in w for w in lines),
                     "the focused '0' says why it does nothing before a numerator", lines)
        if n is None:
            return 1

        wrong = n % 3 + 1  # another number of quarters
        step = run.step("a digit", [str(wrong)], until=saying(f"{wrong} pulsante"))
        lines = said(step)
        report.check(program_said(lines, str(wrong)) == [f"{wrong} pulsante."],
                     f"a typed digit is heard once, as its key: '{wrong} pulsante.' after Orca's own key echo",
                     lines)
        step = run.step("the bar", ["l"], until=saying("Linea pulsante"))
        lines = said(step)
        report.check(program_said(lines, "l") == ["Linea pulsante."],
                     "the bar, having drawn the line, is heard once, as its key, and says nothing of doing nothing",
                     lines)
        step = run.step("the bar again", ["l"], until=saying("Ora non fa niente"))
        lines = said(step)
        report.check(program_said(lines, "l") == ["notifica Ora non fa niente: la linea c'\u00e8 gi\u00e0."],
                     "pressed again, when the line is there, it says once why it does nothing", lines)
        step = run.step("the denominator", ["4"], until=saying(QUARTERS[wrong]))
        lines = said(step)
        report.check(program_said(lines, "4") == ["4 pulsante.", QUARTERS[wrong] + "."],
                     f"the denominator is heard with its key as the fraction it makes: {QUARTERS[wrong]!r}", lines)

        step = run.step("a wrong check", ["v", "Return"], until=saying("Errato", "Ti aiuto ?", "s\u00ec pulsante"))
        lines = said(step)
        outcome = "Errato. Risposte esatte 0, errate 1"
        first_outcome = next((i for i, w in enumerate(lines) if outcome in w), None)
        first_help = next((i for i, w in enumerate(lines) if "Ti aiuto ?" in w), None)
        report.check(first_outcome is not None and first_help is not None and first_outcome <= first_help
                     and (first_outcome < first_help or lines[first_outcome].index(outcome)
                          < lines[first_outcome].index("Ti aiuto ?")),
                     f"a wrong answer is heard with the new score before the offer of help: {outcome!r}, "
                     "then 'Ti aiuto ?'", lines)
        report.check(sum("Errato" in w for w in lines) == 1 and sum("Ti aiuto ?" in w for w in lines) == 1,
                     "the outcome and the offer of help are each heard once", lines)
        report.check(any(w.startswith("s\u00ec pulsante") for w in lines),
                     "the help's yes key is said 's\u00ec'", lines)
        step = run.step("help accepted", ["s"], until=saying("Frazione:"))
        report.check(f"Frazione: {QUARTERS[n]}" in notices(said(step)),
                     f"the answer shown is said as a fraction in words: 'Frazione: {QUARTERS[n]}'", said(step))

        step = run.step("next question", ["n"], until=lambda lines: coloured_quarters(lines) is not None)
        n = coloured_quarters(said(step))
        report.check(n is not None, "the next question says its square, even when it reads as before", said(step))
        if n is None:
            return 1
        steps = [("a digit", str(n), f"{n} pulsante"), ("the bar", "l", "Linea pulsante"),
                 ("the denominator", "4", QUARTERS[n])]
        heard = []
        for label, key, words in steps:
            heard.append(program_said(said(run.step(label, [key], until=saying(words))), key))
        report.check(heard == [[f"{n} pulsante."], ["Linea pulsante."], ["4 pulsante.", QUARTERS[n] + "."]],
                     f"typed again, each key heard once: '{n} pulsante.', 'Linea pulsante.', "
                     f"'4 pulsante.' with {QUARTERS[n]!r}", [w for h in heard for w in h])
        step = run.step("the right answer", ["v", "Return"], until=saying("Esatto"))
        lines = said(step)
        report.check("Esatto. Risposte esatte 1, errate 1" in notices(lines),
                     "a right answer with the new score in one sentence: 'Esatto. Risposte esatte 1, errate 1'",
                     lines)
    finally:
        run.stop()
        for st in run.transcript:
            T.print_step(st)
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())

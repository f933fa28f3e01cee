#!/usr/bin/env python3
"""The report and the spreadsheet, made by the program with no display from a
record folder written here line by line: the PDF's numbers read back with
pdftotext, its chart measured in pixels with pdftoppm, the CSV read back
with Python's csv module, the CSV and the workbook opened by LibreOffice Calc
with no display (converted to a flat OpenDocument sheet and read back: each
cell's type and value as Calc took it).
Usage: report_test.py MELVORA
"""
import csv
import os
import re
import subprocess
import sys
import tempfile
import zlib
import xml.etree.ElementTree as ET

MELVORA = sys.argv[1]
GREEN, BLUE = (0x2E, 0x7D, 0x32), (0x15, 0x65, 0xC0)


def line(time, pupil, machine, session, kind, exercise, operation, asked="", answer="", parts=-1, coloured=-1,
         right=0, seconds=0.0, ways="", presses=0, taken=0, three=0, layout=None, voice=0, pace=0):
    fields = [time, pupil, machine, session, kind, str(exercise), str(operation), asked, answer, str(parts),
              str(coloured), str(right), f"{seconds:.1f}", ways, str(presses), str(taken), str(three)]
    if layout is not None:  # the conditions, kept at the end of newer lines
        fields += [str(layout), str(voice), str(pace)]
    body = "\t".join(fields).encode()
    return b"MLV1\t%08x\t" % zlib.crc32(body) + body + b"\n"


def anna():
    d1, d2 = "2026-03-02T09:%02d:00+01:00", "2026-03-03T10:%02d:00+01:00"
    a = lambda t, *rest, **kw: line(t, "Anna Rossi", "aula-3", *rest, **kw)
    return [
        a(d1 % 0, "s1", "apertura", 2, 1),
        a(d1 % 1, "s1", "verifica", 2, 1, "3/5", "3/5", 5, 3, 1, 10, "mouse", 4),
        a(d1 % 2, "s1", "verifica", 2, 2, "1/4", "1/3", 3, 1, 0, 8, "mouse", 3),
        a(d1 % 3, "s1", "aiuto", 2, 2),
        a(d1 % 4, "s1", "verifica", 2, 2, "1/4", "1/4", 4, 1, 1, 12, "mouse,tastiera", 5),
        a(d1 % 5, "s1", "chiusura", 2, 2),
        b"MLV1\t00000000\tdamaged\n",
        a(d1 % 6, "s2", "apertura", 1, 1),
        a(d1 % 7, "s2", "verifica", 1, 1, "2/4", "1/4", right=0, seconds=6, ways="tastiera", presses=5),
        a(d1 % 8, "s2", "aiuto", 1, 1, taken=1),
        a(d2 % 0, "s3", "apertura", 1, 1),
        a(d2 % 1, "s3", "verifica", 1, 1, "3/4", "3/4", right=1, seconds=4, ways="scansione automatica", presses=9),
        a(d2 % 2, "s3", "verifica", 1, 2, "1/4", "1/4", right=1, seconds=3, ways="scansione automatica", presses=7),
        a(d2 % 3, "s3", "chiusura", 1, 2),
        a(d2 % 4, "s4", "apertura", 2, 1),
        a(d2 % 5, "s4", "verifica", 2, 1, "2/7", "2/7", 7, 2, 1, 20, "scansione manuale", 12),
        a(d2 % 6, "s4", "verifica", 2, 2, "1/3", "1/2", 2, 1, 0, 5, "scansione manuale", 4),
        a(d2 % 7, "s4", "aiuto", 2, 2),
        a(d2 % 8, "s4", "verifica", 2, 2, "1/3", "2/3", 3, 2, 0, 5, "scansione manuale", 4),
        a(d2 % 9, "s4", "aiuto", 2, 2),
        a(d2 % 10, "s4", "verifica", 2, 2, "1/3", "1/4", 4, 1, 0, 5, "scansione manuale", 4),
        a(d2 % 11, "s4", "aiuto", 2, 2, three=1),
    ]


def others():
    return [
        line("2026-03-03T11:00:00+01:00", "Luca", "aula-1", "s9", "verifica", 2, 1, "1/2", "1/2", 2, 1, 1, 7,
             "mouse", 3),
        line("2026-03-03T11:05:00+01:00", "=SOMMA(1;2)", "aula-1", "s10", "verifica", 2, 1, "1/2", "1/2", 2, 1, 1,
             7, "mouse", 3),
    ]


def melvora(*args, env=None):
    env = dict(os.environ if env is None else env)
    for var in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(var, None)  # no display at all
    r = subprocess.run([MELVORA, *args], env=env, capture_output=True, text=True, timeout=60)
    return r


def calc_cells(path, base, infilter=None, sheet=0):
    """A sheet as LibreOffice Calc opens it: rows of (type, value, text)."""
    out = tempfile.mkdtemp(dir=base)
    profile = tempfile.mkdtemp(dir=base)  # a profile of its own, so that tests run side by side
    cmd = ["soffice", f"-env:UserInstallation=file://{profile}", "--headless", "--norestore",
           "--convert-to", "fods", "--outdir", out]
    if infilter:
        cmd.append(f"--infilter={infilter}")
    subprocess.run(cmd + [path], capture_output=True, timeout=180, check=True)
    name = os.path.splitext(os.path.basename(path))[0] + ".fods"
    ns = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
          "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
          "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
    q = lambda prefix, tag: "{%s}%s" % (ns[prefix], tag)
    table = ET.parse(os.path.join(out, name)).getroot().findall(".//table:table", ns)[sheet]
    rows = []
    for row in table.iter(q("table", "table-row")):
        cells = []
        for cell in row.findall("table:table-cell", ns):
            kind = cell.get(q("office", "value-type"), "")
            value = cell.get(q("office", "date-value")) or cell.get(q("office", "value")) or ""
            text = "".join("".join(p.itertext()) for p in cell.findall("text:p", ns))
            repeat = int(cell.get(q("table", "number-columns-repeated"), "1"))
            cells += [(kind, value, text)] * min(repeat, 40)
        while cells and cells[-1] == ("", "", ""):
            cells.pop()
        if cells:
            rows.append(cells)
    return rows


def ppm(path):
    data = open(path, "rb").read()
    parts = data.split(maxsplit=4)
    assert parts[0] == b"P6"
    w, h = int(parts[1]), int(parts[2])
    pixels = parts[4]
    return w, h, lambda x, y: tuple(pixels[(y * w + x) * 3:(y * w + x) * 3 + 3])


def near(c, ref, tol=40):
    return all(abs(a - b) <= tol for a, b in zip(c, ref))


def bars(width, height, at):
    """Heights of the green bars, left to right, and the blue pixels' count."""
    columns, blue = {}, 0
    for x in range(width):
        for y in range(height):
            c = at(x, y)
            if near(c, GREEN):
                columns[x] = columns.get(x, 0) + 1
            elif near(c, BLUE):
                blue += 1
    runs, last = [], None
    for x in sorted(columns):
        if last is not None and x == last + 1:
            runs[-1].append(columns[x])
        else:
            runs.append([columns[x]])
        last = x
    # The legend's square is 3 mm wide, a bar far wider.
    return [max(r) for r in runs if len(r) > 20], blue


def main():
    failures = []

    def check(cond, what):
        if not cond:
            failures.append(what)
            print("FAIL:", what)

    with tempfile.TemporaryDirectory(prefix="melvora-report-") as base:
        folder = os.path.join(base, "registro")
        os.mkdir(folder)
        open(os.path.join(folder, "Anna%20Rossi@aula-3.registro"), "wb").write(b"".join(anna()))
        open(os.path.join(folder, "others@aula-1.registro"), "wb").write(b"".join(others()) + b"MLV1\tcut sh")
        os.mkdir(os.path.join(folder, "not-a-file.registro"))

        pdf = os.path.join(base, "resoconto.pdf")
        r = melvora("--registro", folder, "--resoconto", pdf, "--alunno", "Anna Rossi")
        check(r.returncode == 0, f"report made: {r.returncode} {r.stderr}")
        check(r.stderr.count("riga danneggiata") == 2, f"damaged lines told on stderr: {r.stderr}")
        check("not-a-file.registro: non si pu" in r.stderr, f"a file that cannot be read told: {r.stderr}")
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True).stdout
        squeezed = re.sub(r"[ \t]+", " ", text)
        for expected in ["Resoconto di Anna Rossi", "Dal 02/03/2026 al 03/03/2026", "Giorni di lavoro 2",
                         "Domande 7", "Risposte date 10", "Esatte al primo tentativo 4",
                         "Esatte con aiuto (dopo un errore) 1", "Mostrate dal programma 2",
                         "Secondi per risposta (mediana) 5,5",
                         "Esercizio 1: scrivere la frazione 3 2 0 1 3",
                         "Esercizio 2: costruire la figura 4 2 1 1 7",
                         "Denominatore 3 1 0 0 1 3", "Denominatore 4 4 2 1 1 5",
                         "Denominatore 5 1 1 0 0 1", "Denominatore 7 1 1 0 0 1",
                         "mouse 3", "tastiera 2", "scansione manuale 4", "scansione automatica 2",
                         "Righe del registro illeggibili, saltate: 2"]:
            check(expected in squeezed, f"the report says {expected!r}")
        check("Errori ricorrenti" not in text, "no table of mistakes where none recurs")
        # The chart's scales: the left one reaches the most right answers of a
        # day (3), the right one the longest median (9 s).
        check(re.search(r"\n 3 9,0 s\n", squeezed) is not None, "the chart's scales top at 3 answers and 9,0 s")
        check("Luca" not in text, "one pupil asked for, one pupil reported")
        # One pupil's pages: the objectives on the first, the chart on the
        # second when the first is full.
        pages = text.count("\f")
        check(1 <= pages <= 2, f"one pupil's pages: {pages}")

        # The chart: the day with three right answers has the full bar, the
        # day with two has two thirds of it; the seconds are drawn in blue.
        subprocess.run(["pdftoppm", "-r", "100", "-f", str(pages), "-l", str(pages), pdf, os.path.join(base, "page")],
                       check=True)
        page = [f for f in os.listdir(base) if f.startswith("page")][0]
        w, h, at = ppm(os.path.join(base, page))
        heights, blue = bars(w, h, at)
        check(len(heights) == 2, f"two bars, one per day: {heights}")
        if len(heights) == 2:
            check(abs(heights[0] / heights[1] - 2 / 3) < 0.05, f"bars as 2 to 3: {heights}")
        check(blue > 50, f"the seconds' line is drawn: {blue} blue pixels")

        # All pupils, from one day on: a page each.
        all_pdf = os.path.join(base, "tutti.pdf")
        r = melvora("--registro", folder, "--resoconto", all_pdf, "--dal", "3/3/2026")
        check(r.returncode == 0, f"report of all: {r.stderr}")
        text = subprocess.run(["pdftotext", "-layout", all_pdf, "-"], capture_output=True, text=True).stdout
        squeezed = re.sub(r"[ \t]+", " ", text)
        for pupil in ["Anna Rossi", "Luca", "=SOMMA(1;2)"]:
            check(f"Resoconto di {pupil}" in squeezed, f"a page for {pupil}")
        check("Giorni di lavoro 1" in squeezed and "Risposte date 6" in squeezed, "Anna from 3 March: 6 answers")

        # The spreadsheet.
        sheet = os.path.join(base, "risposte.csv")
        r = melvora("--registro", folder, "--esporta", sheet, "--al", "2026-03-03")
        check(r.returncode == 0, f"export made: {r.stderr}")
        raw = open(sheet, "rb").read()
        check(raw.startswith(b"\xef\xbb\xbf"), "UTF-8 with its mark, for spreadsheets")
        check(b"\r\n" in raw and raw.count(b"\n") == raw.count(b"\r\n"), "RFC 4180 line ends")
        rows = list(csv.reader(open(sheet, encoding="utf-8-sig", newline=""), delimiter=";"))
        check(rows[0][:6] == ["Data e ora", "Alunno", "Macchina", "Esercizio", "Operazione", "Frazione"],
              f"Italian headers: {rows[0]}")
        check(len(rows) == 1 + 12, f"one row per answer: {len(rows) - 1}")
        head = rows[0]
        anna_rows = [dict(zip(head, r)) for r in rows[1:] if r[1] == "Anna Rossi"]
        check([r["Aiuto"] for r in anna_rows][:4] == ["non offerto", "rifiutato", "non offerto", "accettato"],
              f"help replies: {[r['Aiuto'] for r in anna_rows]}")
        check(anna_rows[-1]["Tre rifiuti"] == "sì", "the third refusal")
        check(anna_rows[2]["Tentativo"] == "2", "the second try of a question")
        check(anna_rows[0]["Secondi"] == "10,0", "seconds as an Italian spreadsheet reads them")
        formula = [r for r in rows[1:] if "SOMMA" in r[1]]
        check(formula and formula[0][1] == "'=SOMMA(1;2)", f"a name is never a formula: {formula}")

        # The mistakes a pupil keeps making: two swaps recur, one count of
        # the white parts does not.
        mistakes = os.path.join(base, "errori")
        os.mkdir(mistakes)
        c = lambda t, *rest, **kw: line(t, "Carla", "aula-2", "s20", *rest, **kw)
        open(os.path.join(mistakes, "Carla@aula-2.registro"), "wb").write(b"".join([
            c("2026-03-04T09:00:00+01:00", "verifica", 1, 1, "3/4", "4/3", seconds=5, ways="tastiera", presses=3),
            c("2026-03-04T09:01:00+01:00", "aiuto", 1, 1, taken=1),
            c("2026-03-04T09:02:00+01:00", "verifica", 1, 2, "2/5", "5/2", seconds=6, ways="tastiera", presses=3),
            c("2026-03-04T09:03:00+01:00", "aiuto", 1, 2, taken=1),
            c("2026-03-04T09:04:00+01:00", "verifica", 1, 3, "3/8", "5/8", seconds=7, ways="tastiera", presses=3),
            c("2026-03-04T09:05:00+01:00", "verifica", 1, 3, "3/8", "3/8", right=1, seconds=4, ways="tastiera",
              presses=3),
        ]))
        carla = os.path.join(base, "carla.pdf")
        r = melvora("--registro", mistakes, "--resoconto", carla)
        check(r.returncode == 0, f"report with mistakes made: {r.stderr}")
        text = re.sub(r"[ \t]+", " ", subprocess.run(["pdftotext", "-layout", carla, "-"], capture_output=True,
                                                      text=True).stdout)
        check("Errori ricorrenti" in text, "the table of the mistakes that recur")
        check("Ha scambiato numeratore e denominatore 2" in text, f"the swaps counted: {text}")
        check("parti bianche" not in text, "a mistake made once is not named")
        check("Domande Al 1\u00b0 tentativo Con aiuto" in text, "the tables' headings stand apart, each in its column")
        carla_book = os.path.join(base, "carla.xlsx")
        r = melvora("--registro", mistakes, "--esporta", carla_book)
        errors = [[t for _, _, t in row] for row in calc_cells(carla_book, base, sheet=1)]
        check(errors == [["Alunno", "Errore ricorrente", "Volte"],
                         ["Carla", "Ha scambiato numeratore e denominatore", "2"]],
              f"the workbook's sheet of recurring mistakes: {errors}")
        if os.environ.get("MELVORA_REPORT_PNG"):
            subprocess.run(["pdftoppm", "-r", "80", "-png", "-singlefile", carla,
                            os.environ["MELVORA_REPORT_PNG"]], check=True)

        # What each pupil has reached: Dario has the halves three times right
        # on 2 March, misses a half on the 3rd and gets two more right, and
        # misses ten sevenths; the states as of the days of the checks.
        goals = os.path.join(base, "obiettivi")
        os.mkdir(goals)
        g = lambda t, *rest, **kw: line(t, "Dario", "aula-2", "s30", *rest, **kw)
        dario = [g("2026-03-02T09:00:00+01:00", "apertura", 2, 1)]
        for op in range(1, 4):
            dario.append(g("2026-03-02T09:%02d:00+01:00" % op, "verifica", 2, op, "1/2", "1/1", 2, 1, 1, 4,
                           "mouse", 3))
        dario.append(g("2026-03-03T09:00:00+01:00", "verifica", 2, 4, "1/2", "1/2", 3, 1, 0, 4, "mouse", 3))
        dario.append(g("2026-03-03T09:00:30+01:00", "aiuto", 2, 4, taken=1))
        for op in range(5, 7):
            dario.append(g("2026-03-03T09:%02d:00+01:00" % op, "verifica", 2, op, "1/2", "1/1", 2, 1, 1, 4,
                           "mouse", 3))
        for op in range(7, 17):
            dario.append(g("2026-03-03T10:%02d:00+01:00" % op, "verifica", 2, op, "3/7", "3/5", 6, 3, 0, 9,
                           "mouse", 5))
            dario.append(g("2026-03-03T10:%02d:30+01:00" % op, "aiuto", 2, op, taken=1))
        open(os.path.join(goals, "Dario@aula-2.registro"), "wb").write(b"".join(dario))
        goals_pdf = os.path.join(base, "obiettivi.pdf")
        r = melvora("--registro", goals, "--resoconto", goals_pdf, "--alunno", "Dario", "--verifiche",
                    "01/03/2026,2/3/2026,2026-03-03")
        check(r.returncode == 0, f"report with the objectives made: {r.stderr}")
        text = re.sub(r"[ \t]+", " ", subprocess.run(["pdftotext", "-layout", goals_pdf, "-"], capture_output=True,
                                                      text=True).stdout)
        for expected in ["Obiettivi", "Obiettivo Stato Raggiunto il Domande",
                         "Esercizio 2, denominatore 2 in corso 6", "Esercizio 2, denominatore 7 da aiutare 10",
                         "Alle verifiche", "Obiettivo Al 01/03/2026 Al 02/03/2026 Al 03/03/2026",
                         "Esercizio 2, denominatore 2 non ancora provato raggiunto in corso",
                         "Esercizio 2, denominatore 7 non ancora provato non ancora provato da aiutare",
                         "Esercizio 2, denominatore 9 non ancora provato 0",
                         "Esercizio 1, 2/4 non ancora provato 0",
                         "mouse; risposta mostrata 10 volte"]:
            check(expected in text, f"the objectives say {expected!r}: {text}")
        # Elsa fails on the vertical bands only, counting part on part, and
        # gives 1/2 for 2/4 twice: the layouts and the kinds of mistake.
        e = lambda t, *rest, **kw: line(t, "Elsa", "aula-2", "s31", *rest, **kw)
        elsa = [e("2026-03-04T09:00:00+01:00", "apertura", 1, 1)]
        for op, (asked, typed, layout) in enumerate([("1/4", "1/4", 1), ("1/4", "1/3", 2), ("3/4", "3/4", 3),
                                                     ("3/4", "3/1", 2), ("2/4", "1/2", 1), ("2/4", "1/2", 3)], 1):
            elsa.append(e("2026-03-04T09:%02d:00+01:00" % op, "verifica", 1, op, asked, typed, right=int(asked == typed),
                          seconds=5, ways="mouse", presses=4, layout=layout, voice=1, pace=2000))
            if asked != typed:
                elsa.append(e("2026-03-04T09:%02d:30+01:00" % op, "aiuto", 1, op, taken=1))
        open(os.path.join(goals, "Elsa@aula-2.registro"), "wb").write(b"".join(elsa))
        r = melvora("--registro", goals, "--resoconto", goals_pdf, "--alunno", "Elsa")
        text = re.sub(r"[ \t]+", " ", subprocess.run(["pdftotext", "-layout", goals_pdf, "-"], capture_output=True,
                                                      text=True).stdout)
        for expected in ["Esercizio 1 per disposizione dei quarti", "strisce orizzontali 2 1 0 1 2",
                         "strisce verticali 2 0 0 2 2", "quadretti (2 per 2) 2 1 0 1 2",
                         "Ha confrontato le parti colorate con quelle bianche (parte su parte) 2",
                         "Ha dato una frazione equivalente invece delle parti come sono divise 2",
                         "mouse; risposta mostrata 1 volta; con la voce; scansione ogni 2,0 s"]:
            check(expected in text, f"Elsa's report says {expected!r}: {text}")
        r = melvora("--registro", goals, "--esporta", sheet, "--alunno", "Elsa")
        rows = list(csv.reader(open(sheet, encoding="utf-8-sig", newline=""), delimiter=";"))
        named = [(row[rows[0].index("Errore")], row[rows[0].index("Disposizione")]) for row in rows[1:]]
        check(named[1] == ("Ha confrontato le parti colorate con quelle bianche (parte su parte)", "strisce verticali")
              and named[0] == ("", "strisce orizzontali"), f"the sheet names the mistake and the layout: {named}")
        if os.environ.get("MELVORA_REPORT_PNG"):
            subprocess.run(["pdftoppm", "-r", "80", "-png", "-f", "1", "-l", "1", "-singlefile", goals_pdf,
                            os.environ["MELVORA_REPORT_PNG"] + "-elsa"], check=True)
            r = melvora("--registro", goals, "--resoconto", goals_pdf, "--alunno", "Dario", "--verifiche",
                        "01/03/2026,2/3/2026,2026-03-03")
            subprocess.run(["pdftoppm", "-r", "80", "-png", "-f", "1", "-l", "1", "-singlefile", goals_pdf,
                            os.environ["MELVORA_REPORT_PNG"] + "-obiettivi"], check=True)
        r = melvora("--registro", goals, "--resoconto", goals_pdf, "--verifiche", "31/02/2026")
        check(r.returncode != 0 and "--verifiche" in r.stderr, f"a wrong day of a check: {r.stderr}")
        goals_book = os.path.join(base, "obiettivi.xlsx")
        r = melvora("--registro", goals, "--esporta", goals_book, "--verifiche", "2/3/2026")
        sheet_goals = [[t for _, _, t in row] for row in calc_cells(goals_book, base, sheet=2)]
        check(sheet_goals[:1] == [["Alunno", "Obiettivo", "Stato", "Raggiunto il", "Domande", "Condizioni",
                                   "Al 02/03/2026"]], f"the workbook's objectives: {sheet_goals[:1]}")
        halves = [row for row in sheet_goals if row[1:2] == ["Esercizio 2, denominatore 2"]]
        check(halves and halves[0][2] == "in corso" and halves[0][4] == "6" and halves[0][6] == "raggiunto",
              f"the workbook's halves: {halves}")

        # What LibreOffice Calc shows, in Italian: the CSV as Calc's import
        # takes it for an Italian user (';', UTF-8, Italian locale, special
        # numbers detected), and the workbook.
        rome = {**os.environ, "TZ": "Europe/Rome"}
        book = os.path.join(base, "risposte.xlsx")
        r = melvora("--registro", folder, "--esporta", book, "--al", "2026-03-03", env=rome)
        check(r.returncode == 0 and os.path.exists(book), f"workbook made: {r.stderr}")
        with open(book, "rb") as f:
            check(f.read(2) == b"PK", "the workbook is a real .xlsx (a zip)")
        r = melvora("--registro", folder, "--esporta", sheet, "--al", "2026-03-03", env=rome)
        for kind, path, infilter, slash in (("CSV", sheet, "CSV:59,34,76,1,,1040,false,true", "\u2044"),
                                            ("workbook", book, None, "/")):
            rows = calc_cells(path, base, infilter)
            head = [t for _, _, t in rows[0]]
            check(head[:6] == ["Data e ora", "Alunno", "Macchina", "Esercizio", "Operazione", "Frazione"],
                  f"{kind}: Calc shows the headers in columns: {head}")
            check(len(rows) == 13, f"{kind}: one row per answer: {len(rows) - 1}")
            cols = {name: i for i, name in enumerate(head)}
            first = rows[1]
            date_kind, date_value, _ = first[cols["Data e ora"]]
            check(date_kind == "date" and date_value.startswith("2026-03-02T09:01:00"),
                  f"{kind}: the date and time a date in local time: {first[cols['Data e ora']]}")
            check(first[cols["Frazione"]][0] == "string" and first[cols["Frazione"]][2] == "3" + slash + "5",
                  f"{kind}: the fraction stays text: {first[cols['Frazione']]}")
            check(first[cols["Risposta"]][0] == "string", f"{kind}: the answer stays text: {first[cols['Risposta']]}")
            check(first[cols["Secondi"]][:2] == ("float", "10"), f"{kind}: seconds a number: {first[cols['Secondi']]}")
            check(first[cols["Esercizio"]][:2] == ("float", "2"), f"{kind}: the exercise a number: {first[cols['Esercizio']]}")
            check(first[cols["Alunno"]] [:1] == ("string",) and first[cols["Alunno"]][2] == "Anna Rossi",
                  f"{kind}: the pupil: {first[cols['Alunno']]}")
            check(first[cols["Fuso orario"]][2] == "UTC+01:00", f"{kind}: the offset: {first[cols['Fuso orario']]}")
            # Anna's second try of 1/4: the try's number, not its five presses.
            retry = rows[3]
            check(retry[cols["Tentativo"]][:2] == ("float", "2") and retry[cols["Pressioni"]][:2] == ("float", "5"),
                  f"{kind}: the second try is try 2, of 5 presses: {retry[cols['Tentativo']]} {retry[cols['Pressioni']]}")
            names = [r[cols["Alunno"]][2] for r in rows[1:]]
            check(all(k == "string" for k, _, _ in (r[cols["Alunno"]] for r in rows[1:])),
                  f"{kind}: no name became a formula or a number: {names}")
            print(f"# {kind} in Calc: " + "; ".join(f"{h}={c[0]}:{c[2]}" for h, c in zip(head, first)))

        # A name with a character that shows nothing is refused, as control
        # characters are: "An\u200bna" would read as "Anna".
        for hidden in ("An\u200bna", "\u200fAnna", "Anna\u00ad"):
            r = melvora("--registro", folder, "--resoconto", pdf, "--alunno", hidden)
            check(r.returncode != 0 and "--alunno" in r.stderr, f"an invisible character refused: {r.stderr}")

        # One day alone: --dal and --al the same day.
        one_day = os.path.join(base, "giorno.pdf")
        r = melvora("--registro", folder, "--resoconto", one_day, "--alunno", "Anna Rossi", "--dal", "2/3/2026",
                    "--al", "2/3/2026")
        check(r.returncode == 0, f"a one-day report: {r.stderr}")
        if r.returncode == 0:
            text = re.sub(r"[ \t]+", " ", subprocess.run(["pdftotext", "-layout", one_day, "-"],
                                                          capture_output=True, text=True).stdout)
            check("Giorni di lavoro 1" in text and "Dal 02/03/2026 al 02/03/2026" in text, f"one day: {text}")

        # Mistakes: no folder, a wrong day.
        r = melvora("--resoconto", pdf, env={**os.environ, "XDG_CONFIG_HOME": base, "XDG_CONFIG_DIRS": base})
        check(r.returncode == 2 and "cartella del registro" in r.stderr, f"no folder: {r.returncode} {r.stderr}")
        r = melvora("--registro", folder, "--esporta", sheet, "--dal", "31/02/2026")
        check(r.returncode != 0 and "--dal" in r.stderr, f"a wrong day: {r.stderr}")

    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)
    print("report and spreadsheet: all checks hold")


if __name__ == "__main__":
    main()

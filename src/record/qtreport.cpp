/*
 * Turns a record folder into what the teacher asked for: a printable PDF, a spreadsheet (.xlsx or
 * CSV), or both. runReport reads the folder into reports and answers, puts the shown names in,
 * then writes each output and returns a status. writePdf opens the file and a single Page, a
 * painter that thinks in millimetres, and hands it to pupilPage for one report after another. The
 * drawing helpers take the top of their section and the tables return the top of the next, so the
 * order of calls is the order on paper.
 */
#include "record/qtreport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <tuple>

#include "common/foldermodes.h"
#include "record/workbookwriter.h"

namespace melvora::record {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// One decimal with the Italian comma, in any locale: QString::number writes a point, which is then
// replaced. 12.5 gives "12,5" and 8 gives "8,0".
QString decimal(double v) {
    return QString::number(v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Indexed by the exercise number itself, hence the empty entry at 0. pupilPage looks in here only
// for 1 and 2.
constexpr const char* exerciseNames[] = {"", "Esercizio 1: scrivere la frazione",
                                         "Esercizio 2: costruire la figura"};

// A page laid out in millimetres on a 300-dpi writer.
class Page {
public:
    // The painter begins on the writer here, so page size, margins and resolution must already be
    // set: the scale and the usable area are read once and kept for all the pages that follow.
    explicit Page(QPdfWriter& writer) : painter_(&writer) {
        scale_ = writer.resolution() / 25.4;
        const QRect r = writer.pageLayout().paintRectPixels(writer.resolution());
        widthMm_ = r.width() / scale_;
        heightMm_ = r.height() / scale_;
    }
    QPainter& painter() { return painter_; }
    // At 300 dpi the scale is 300 / 25.4, about 11.8 pixels to a millimetre, so 10 mm are about
    // 118 pixels. Sizes of text are in points and do not pass through here.
    double px(double mm) const { return mm * scale_; }
    double width() const { return widthMm_; }
    double height() const { return heightMm_; }

    void font(double pointSize, bool bold = false) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(pointSize);
        f.setBold(bold);
        painter_.setFont(f);
    }
    // Text with its top at `top` mm, from `left` mm.
    void text(double left, double top, double width, const QString& s, Qt::Alignment align = Qt::AlignLeft) {
        // Black is set again at each call because the one painter is shared and the chart leaves a
        // blue pen behind. Text in another colour has to be drawn straight through painter(), as
        // objectivesTable does.
        painter_.setPen(Qt::black);
        // The box is 8 mm high and no wrapping is asked for, so a long text stays on one line and
        // does not push down what follows: the caller moves its own top.
        painter_.drawText(QRectF(px(left), px(top), px(width), px(8)), align | Qt::AlignTop, s);
    }

private:
    QPainter painter_;
    double scale_ = 1;
    double widthMm_ = 0;
    double heightMm_ = 0;
};

// A table of counts: a heading row, then one row per item.
double table(Page& page, double top, const QStringList& headings, const std::vector<QStringList>& rows) {
    // The headings a size smaller than the counts, so that the longest
    // ("Al 1° tentativo") stays inside its column.
    // A table of one count gives its names the room of the others.
    const double first = headings.size() > 2 ? 58 : page.width() - 30;
    // What the first column leaves is shared equally. On A4 with these margins the width is about
    // 174 mm: six headings give five columns of about 23 mm, two headings give one of 30. The max
    // keeps a lone heading from dividing by zero.
    const double column = (page.width() - first) / std::max<qsizetype>(1, headings.size() - 1);
    page.font(8, true);
    for (qsizetype i = 0; i < headings.size(); ++i)
        page.text(i == 0 ? 0 : first + column * static_cast<double>(i - 1), top, i == 0 ? first : column,
                  headings[i], i == 0 ? Qt::AlignLeft : Qt::AlignRight);
    top += 5.5;
    page.painter().setPen(QPen(Qt::black, page.px(0.2)));
    page.painter().drawLine(QPointF(0, page.px(top - 0.8)),
                            QPointF(page.px(page.width()), page.px(top - 0.8)));
    page.font(9);
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            page.text(i == 0 ? 0 : first + column * static_cast<double>(i - 1), top, i == 0 ? first : column,
                      row[i], i == 0 ? Qt::AlignLeft : Qt::AlignRight);
        top += 5;
    }
    // The height used is 5.5 for the headings, 5 for each row and 4 of space. pupilPage reserves
    // room with the same numbers, so a change here must be made there too.
    return top + 4;
}

// The cells follow the order of tallyHeadings, and nothing but that order ties a count to its
// heading: change the two together.
QStringList tallyRow(const QString& name, const Tally& t) {
    return {name,
            QString::number(t.questions),
            QString::number(t.rightFirstTry),
            QString::number(t.rightWithHelp),
            QString::number(t.shown),
            QString::number(t.answers)};
}

const QStringList tallyHeadings = {QString(),
                                   QStringLiteral("Domande"),
                                   QStringLiteral("Al 1\u00b0 tentativo"),
                                   QStringLiteral("Con aiuto"),
                                   QStringLiteral("Mostrate"),
                                   QStringLiteral("Risposte")};

// Right answers (bars, on the left scale) and the median seconds per
// answer (a line, on the right scale), day by day.
void chart(Page& page, double top, double height, const std::vector<DayFigures>& days) {
    QPainter& p = page.painter();
    const double left = 14, right = page.width() - 14, bottom = top + height;
    // Both scales start at 1, so that days with no right answer, or with a median of 0 seconds, do
    // not divide by zero when bars and line are scaled.
    int mostRight = 1;
    double mostSeconds = 1;
    for (const DayFigures& d : days) {
        mostRight = std::max(mostRight, d.right);
        mostSeconds = std::max(mostSeconds, d.medianSeconds);
    }
    // Rounded up to a whole second so that the scale's top label is a round figure: a highest
    // median of 7.3 gives a scale to 8, shown as "8,0 s".
    mostSeconds = std::ceil(mostSeconds);
    p.setPen(QPen(Qt::black, page.px(0.3)));
    p.drawLine(QPointF(page.px(left), page.px(top)), QPointF(page.px(left), page.px(bottom)));
    p.drawLine(QPointF(page.px(left), page.px(bottom)), QPointF(page.px(right), page.px(bottom)));
    p.drawLine(QPointF(page.px(right), page.px(top)), QPointF(page.px(right), page.px(bottom)));
    page.font(8);
    page.text(0, top - 1.5, left - 1, QString::number(mostRight), Qt::AlignRight);
    page.text(0, bottom - 3, left - 1, QStringLiteral("0"), Qt::AlignRight);
    page.text(right + 1, top - 1.5, 14, decimal(mostSeconds) + QStringLiteral(" s"));
    page.text(right + 1, bottom - 3, 14, QStringLiteral("0 s"));
    // With no days the axes and their scales still stand, and the division by the number of days
    // below is not reached.
    if (days.empty()) return;
    const double slot = (right - left) / static_cast<double>(days.size());
    // A bar takes six tenths of its day's slot but at most 18 mm, so that a pupil with one or two
    // days does not get a wall of green.
    const double bar = std::min(slot * 0.6, 18.0);
    QPolygonF line;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DayFigures& d = days[i];
        const double centre = left + slot * (static_cast<double>(i) + 0.5);
        // Heights grow upwards from the bottom axis while the painter's y grows downwards, hence
        // bottom - h. With 20 as the most right answers, a day of 12 in a chart 70 mm high gets a
        // bar of 42 mm.
        const double h = height * d.right / mostRight;
        p.fillRect(QRectF(page.px(centre - bar / 2), page.px(bottom - h), page.px(bar), page.px(h)),
                   QColor(0x2e, 0x7d, 0x32));
        line << QPointF(page.px(centre), page.px(bottom - height * d.medianSeconds / mostSeconds));
        // Up to 16 days each get a label; beyond that only every nth does, n being the days over
        // 16 rounded up. 40 days give (40 + 15) / 16 = 3, so days 0, 3, 6... are labelled, 14 in
        // all.
        if (days.size() <= 16 || i % ((days.size() + 15) / 16) == 0)
            page.text(centre - slot / 2 - 6, bottom + 1, slot + 12, q(italianDay(d.day)).left(5),
                      Qt::AlignHCenter);
    }
    p.setPen(QPen(QColor(0x15, 0x65, 0xc0), page.px(0.8)));
    p.drawPolyline(line);
    p.setBrush(QColor(0x15, 0x65, 0xc0));
    for (const QPointF& at : line) p.drawEllipse(at, page.px(1), page.px(1));
    // The painter goes on to the next page and the next pupil, so the fill is taken off again; the
    // pen needs no such care, since text() sets its own.
    p.setBrush(Qt::NoBrush);
}

// The colour comes as 0xRRGGBB with no alpha byte; fromRgb ignores that byte and gives an opaque
// colour.
QColor colourOf(ObjectiveState state) {
    return QColor::fromRgb(stateColour(state));
}

// A state as a coloured square and its word, from `left` mm.
void stateCell(Page& page, double left, double top, double width, ObjectiveState state) {
    page.painter().fillRect(QRectF(page.px(left), page.px(top + 0.7), page.px(2.6), page.px(2.6)),
                            colourOf(state));
    page.text(left + 3.6, top, width - 3.6, q(stateText(state)));
}

// The headings of a table of objectives, and its line; the top of its first row.
double objectiveHeadings(Page& page, double top, const std::vector<std::pair<double, QString>>& columns) {
    page.font(8, true);
    // Each column starts where the widths before it end: objectivesTable's 50, 36, 26 and 18 start
    // at 0, 50, 86 and 112 mm. The rows must be drawn with the same widths to stay under their
    // headings.
    double x = 0;
    for (const auto& [width, heading] : columns) {
        page.text(x, top, width, heading);
        x += width;
    }
    top += 5.5;
    page.painter().setPen(QPen(Qt::black, page.px(0.2)));
    page.painter().drawLine(QPointF(0, page.px(top - 0.8)),
                            QPointF(page.px(page.width()), page.px(top - 0.8)));
    return top;
}

// Each objective: its state, the day it was reached, the questions it took;
// under it, what it was worked with.
double objectivesTable(Page& page, double top, const PupilReport& r) {
    const double name = 50, state = 36, reached = 26, questions = 18;
    top = objectiveHeadings(page, top,
                            {{name, QStringLiteral("Obiettivo")},
                             {state, QStringLiteral("Stato")},
                             {reached, QStringLiteral("Raggiunto il")},
                             {questions, QStringLiteral("Domande")}});
    for (const ObjectiveReport& o : r.objectives) {
        const ObjectiveProgress& p = o.progress;
        page.font(9);
        page.text(0, top, name, q(objectiveName(o.objective)));
        stateCell(page, name, top, state, p.state);
        page.text(name + state, top, reached, q(italianDay(p.reachedOn)));
        // For a reached objective this is the count at the moment it was reached, not the count so
        // far: reached at question 7 and worked on to 12, it shows 7. In the other states it shows
        // all the questions.
        page.text(name + state + reached, top, questions,
                  QString::number(p.state == ObjectiveState::Reached ? p.questionsToReach : p.questions));
        top += 4.4;
        if (p.questions > 0) {
            page.font(7);
            // Drawn without page.text(), which would turn the grey back to black. An objective
            // with no questions has no such line and takes 4.4 mm instead of 8.
            page.painter().setPen(QColor(0x42, 0x42, 0x42));
            page.painter().drawText(QRectF(page.px(4), page.px(top), page.px(page.width() - 4), page.px(4)),
                                    Qt::AlignLeft | Qt::AlignTop, q(conditionsText(o)));
            top += 3.6;
        }
    }
    return top + 4;
}

// Each objective's state as of each day of the checks.
double checksTable(Page& page, double top, const PupilReport& r) {
    const double name = 50;
    const double column =
        (page.width() - name) / static_cast<double>(std::max<std::size_t>(1, r.checkDays.size()));
    std::vector<std::pair<double, QString>> columns = {{name, QStringLiteral("Obiettivo")}};
    for (const std::string& day : r.checkDays)
        columns.emplace_back(column, QStringLiteral("Al ") + q(italianDay(day)));
    top = objectiveHeadings(page, top, columns);
    for (const ObjectiveReport& o : r.objectives) {
        page.font(9);
        page.text(0, top, name, q(objectiveName(o.objective)));
        // Many days make narrow columns, so the words get smaller: four days leave 31 mm each and
        // keep 9 points, five leave under 25 and drop to 7.5. The name is drawn before this and
        // keeps its size.
        page.font(column < 30 ? 7.5 : 9);
        for (std::size_t i = 0; i < o.asOf.size(); ++i)
            stateCell(page, name + column * static_cast<double>(i), top, column, o.asOf[i]);
        top += 4.4;
    }
    return top + 4;
}

// `top` is the running position in mm from the top of the current page. Each section moves it on
// by what it drew, and `room` sets it back to 0 when it opens a page, so room must be called
// before a section's title, not after it.
void pupilPage(QPdfWriter& writer, Page& page, const PupilReport& r, const Filter& filter, int skippedLines) {
    double top = 0;
    // A section that does not fit goes on to the pupil's next page.
    const auto room = [&](double needed) {
        // A section that fits exactly stays. On a page about 265 mm high, one needing 36 mm at top
        // 240 moves whole to the next page, title included.
        if (top + needed <= page.height()) return;
        writer.newPage();
        top = 0;
    };
    page.font(16, true);
    page.text(0, top, page.width(), QStringLiteral("Resoconto di %1").arg(q(r.pupil)));
    top += 10;
    page.font(10);
    // An end the filter leaves open is taken from the first or last entry of perDay, which
    // therefore has to be in date order.
    QString span = QStringLiteral("Dal %1 al %2")
                       .arg(q(italianDay(filter.from.value_or(r.perDay.empty() ? "" : r.perDay.front().day))),
                            q(italianDay(filter.to.value_or(r.perDay.empty() ? "" : r.perDay.back().day))));
    QStringList machines;
    for (const std::string& m : r.machines) machines << q(m);
    page.text(0, top, page.width(),
              span + QStringLiteral(" \u2014 computer: ") + machines.join(QStringLiteral(", ")));
    top += 9;

    page.font(11, true);
    page.text(0, top, page.width(), QStringLiteral("In sintesi"));
    top += 6.5;
    top =
        table(page, top, {QString(), QString()},
              {{QStringLiteral("Giorni di lavoro"), QString::number(r.days)},
               {QStringLiteral("Domande"), QString::number(r.total.questions)},
               {QStringLiteral("Risposte date"), QString::number(r.total.answers)},
               {QStringLiteral("Esatte al primo tentativo"), QString::number(r.total.rightFirstTry)},
               {QStringLiteral("Esatte con aiuto (dopo un errore)"), QString::number(r.total.rightWithHelp)},
               {QStringLiteral("Mostrate dal programma"), QString::number(r.total.shown)},
               {QStringLiteral("Secondi per risposta (mediana)"), decimal(r.medianSeconds)}});

    page.font(11, true);
    page.text(0, top, page.width(), QStringLiteral("Obiettivi"));
    top += 6.5;
    top = objectivesTable(page, top, r);
    if (!r.checkDays.empty()) {
        room(6.5 + 5.5 + 4.4 * static_cast<double>(r.objectives.size()) + 4);
        page.font(11, true);
        page.text(0, top, page.width(), QStringLiteral("Alle verifiche"));
        top += 6.5;
        top = checksTable(page, top, r);
    }

    // The title's 6.5 mm plus the height table() will use: with two exercises, 6.5 + 5.5 + 10 + 4
    // = 26 mm. The sections below count in the same way.
    room(6.5 + 5.5 + 5.0 * static_cast<double>(r.byExercise.size()) + 4);
    page.font(11, true);
    page.text(0, top, page.width(), QStringLiteral("Per esercizio"));
    top += 6.5;
    std::vector<QStringList> rows;
    for (const auto& [n, t] : r.byExercise)
        rows.push_back(
            tallyRow(n == 1 || n == 2 ? QString::fromUtf8(exerciseNames[n]) : QString::number(n), t));
    top = table(page, top, tallyHeadings, rows);

    room(6.5 + 5.5 + 5.0 * static_cast<double>(r.byDenominator.size()) + 4);
    page.font(11, true);
    page.text(0, top, page.width(), QStringLiteral("Per denominatore"));
    top += 6.5;
    rows.clear();
    for (const auto& [d, t] : r.byDenominator)
        rows.push_back(
            tallyRow(d > 0 ? QStringLiteral("Denominatore %1").arg(d) : QStringLiteral("Senza frazione"), t));
    top = table(page, top, tallyHeadings, rows);

    // Exercise 1 by layout: a pupil who fails on one of them only shows here.
    if (!r.byLayout.empty()) {
        room(6.5 + 5.5 + 5.0 * static_cast<double>(r.byLayout.size()) + 4);
        page.font(11, true);
        page.text(0, top, page.width(), QStringLiteral("Esercizio 1 per disposizione dei quarti"));
        top += 6.5;
        rows.clear();
        for (const auto& [layout, t] : r.byLayout) rows.push_back(tallyRow(q(layoutText(layout)), t));
        top = table(page, top, tallyHeadings, rows);
    }

    // At least one row is counted, because an empty list still prints the "nessuno registrato"
    // row.
    room(6.5 + 5.5 + 5.0 * static_cast<double>(std::max<std::size_t>(1, r.ways.size())) + 4);
    page.font(11, true);
    page.text(0, top, page.width(), QStringLiteral("Modi di uso (risposte date con ciascuno)"));
    top += 6.5;
    rows.clear();
    for (const auto& [bit, count] : r.ways) rows.push_back({q(waysText(bit)), QString::number(count)});
    if (rows.empty()) rows.push_back({QStringLiteral("nessuno registrato"), QString()});
    top = table(page, top, {QString(), QString()}, rows);

    // The kinds of wrong answer the pupil keeps making; nothing when none recurs.
    if (const auto recurs = recurring(r.mistakes); !recurs.empty()) {
        room(6.5 + 5.5 + 5.0 * static_cast<double>(recurs.size()) + 4);
        page.font(11, true);
        page.text(0, top, page.width(), QStringLiteral("Errori ricorrenti"));
        top += 6.5;
        rows.clear();
        for (const auto& [kind, count] : recurs)
            rows.push_back({q(mistakeText(kind)), QString::number(count)});
        top = table(page, top, {QString(), QStringLiteral("Volte")}, rows);
    }

    // Title, legend, the lowest chart allowed (30 mm) and the 8 mm under it for the day labels.
    // The real height is chosen only once this much is sure to fit.
    room(6.5 + 8 + 30 + 8);
    page.font(11, true);
    page.text(0, top, page.width(),
              QStringLiteral("Giorno per giorno: risposte esatte e secondi per risposta"));
    top += 6.5;
    page.font(8);
    page.painter().fillRect(QRectF(page.px(0), page.px(top + 0.8), page.px(3), page.px(3)),
                            QColor(0x2e, 0x7d, 0x32));
    page.text(4, top, 60, QStringLiteral("risposte esatte (scala a sinistra)"));
    page.painter().fillRect(QRectF(page.px(70), page.px(top + 1.8), page.px(5), page.px(0.8)),
                            QColor(0x15, 0x65, 0xc0));
    page.text(76, top, 80, QStringLiteral("secondi per risposta, mediana (scala a destra)"));
    top += 8;
    // The chart takes what is left of the page less 20 mm, held between 30 and 70. With the legend
    // ending at 204.5 of 265 mm it gets 40.5; on a fresh page it stops at 70.
    const double height = std::max(30.0, std::min(70.0, page.height() - top - 20));
    chart(page, top, height, r.perDay);
    top += height + 8;
    if (skippedLines > 0) {
        page.font(8);
        // Pulled up to 6 mm from the bottom edge when the chart ends lower, so that the note is
        // not lost off the page. The count is for the whole reading, the same on every pupil's
        // report.
        page.text(0, std::min(top, page.height() - 6), page.width(),
                  QStringLiteral("Righe del registro illeggibili, saltate: %1").arg(skippedLines));
    }
}

// Adds up the numbers that follow the last ": " of each problem: endings ": 3" and ": 4" make 7. A
// problem with no number there makes stoi throw and counts for nothing. The total thus hangs on
// how the reader words its messages; the last colon is used because a path may hold one too.
int skipped(const std::vector<std::string>& problems) {
    int n = 0;
    for (const std::string& p : problems) {
        const auto colon = p.rfind(": ");
        if (colon == std::string::npos) continue;
        try {
            n += std::stoi(p.substr(colon + 2));
        } catch (...) {
        }
    }
    return n;
}

}  // namespace

bool writePdf(const std::string& path, const std::vector<PupilReport>& reports, const Filter& filter,
              int skippedLines) {
    // Written beside and renamed into place, so that a report never ends
    // half made under its own name.
    QSaveFile file(q(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
        // Set before Page is made, since Page takes its scale from it.
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Resoconto del registro"));
        writer.setCreator(QStringLiteral("melvora"));
        Page page(writer);
        if (reports.empty()) {
            page.font(14, true);
            page.text(0, 0, page.width(), QStringLiteral("Resoconto del registro"));
            page.font(10);
            page.text(0, 10, page.width(),
                      filter.pupil ? QStringLiteral("Nessuna risposta di %1 nel registro per questi giorni.")
                                         .arg(q(*filter.pupil))
                                   : QStringLiteral("Nessuna risposta nel registro per questi giorni."));
        }
        for (std::size_t i = 0; i < reports.size(); ++i) {
            // The first report uses the page the painter opened when it began; a new page here for
            // i = 0 would leave a blank sheet in front.
            if (i > 0) writer.newPage();
            pupilPage(writer, page, reports[i], filter, skippedLines);
        }
    }
    // Reached only after the inner block has ended the painter and then the writer, so that the
    // whole PDF is in the file. commit() fails if any earlier write did, and the file already
    // under that name then stays as it was.
    return file.commit();
}

// Returns 2 when no folder is given, 1 when the folder cannot be read or an output cannot be
// written, 0 otherwise. One output failing does not stop the other from being tried. Unreadable
// lines are told on stderr but leave the status alone.
int runReport(const ReportRequest& request, const std::string& folder) {
    if (folder.empty()) {
        std::fprintf(stderr,
                     "melvora: manca la cartella del registro: --registro CARTELLA, oppure registro= nelle "
                     "impostazioni.\n");
        return 2;
    }
    // A folder that cannot be read makes no report at all: an empty one
    // would pass for a class that has given no answers.
    if (!QDir(q(folder)).isReadable()) {
        std::fprintf(stderr, "melvora: %s: la cartella del registro non si pu\u00f2 leggere\n",
                     folder.c_str());
        return 1;
    }
    const bool workbook =
        request.csv &&
        QString::fromStdString(*request.csv).endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
    // The folder is read as it streams by: the report keeps sums per pupil
    // and day, the export only the answers asked for.
    std::vector<std::string> problems;
    std::vector<PupilReport> reports;
    // A workbook holds the reports beside the answers, so it needs both readings; a plain CSV
    // needs the answers alone and skips this one.
    if (request.pdf || workbook)
        reports = reportsOfFolder(folder, request.filter, problems, request.checkDays);
    std::vector<std::string> againProblems;  // the same lines, read a second time
    std::vector<Answer> answers;
    const bool readBefore = request.pdf || workbook;
    // With a PDF or workbook the folder has been read once already, so the second reading's
    // problems go to a list that is not printed; otherwise each would be told twice. For a CSV
    // alone this is the first reading and its problems count.
    if (request.csv) answers = answersOfFolder(folder, request.filter, readBefore ? againProblems : problems);
    for (const std::string& p : problems) std::fprintf(stderr, "melvora: %s\n", p.c_str());
    showNames(request.names, reports, answers);
    // The readings above use the filter as it was asked. Only this copy takes the shown name, so
    // that the PDF's "no answers" sentence names the pupil as the pages do.
    Filter shown = request.filter;
    if (shown.pupil) shown.pupil = shownName(request.names, *shown.pupil);
    int status = 0;
    // Reports and exports name pupils: never readable by others.
    if (workbook) {
        std::string error;
        const FileModesFor modes(folderOfPath(*request.csv));
        if (!writeWorkbook(*request.csv, answers, reports, error) || keepPrivate(*request.csv) != 0) {
            std::fprintf(stderr, "melvora: %s\n", error.c_str());
            status = 1;
        }
    } else if (request.csv) {
        const std::string csv = csvOf(answers);
        const FileModesFor modes(folderOfPath(*request.csv));
        QSaveFile file(q(*request.csv));
        // The order matters: a short write stops the chain before commit(), so a cut file never
        // replaces a good one, and keepPrivate works on the path only once the new file stands
        // there.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) ||
            !file.commit() || keepPrivate(*request.csv) != 0) {
            std::fprintf(stderr, "melvora: non riesco a scrivere %s\n", request.csv->c_str());
            status = 1;
        }
    }
    if (request.pdf) {
        // The report needs no display: Qt's offscreen platform draws it.
        std::unique_ptr<QGuiApplication> app;
        // Static because QGuiApplication keeps a reference to argc and uses argv for as long as it
        // lives; the name is a writable array since argv is not const.
        static int argc = 1;
        static char name[] = "melvora";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object at a time, so one already running is used as it is. The
        // platform must be in the environment before the constructor runs, which is when Qt
        // chooses it.
        if (!QGuiApplication::instance()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        }
        const FileModesFor modes(folderOfPath(*request.pdf));
        if (!writePdf(*request.pdf, reports, shown, skipped(problems)) || keepPrivate(*request.pdf) != 0) {
            std::fprintf(stderr, "melvora: non riesco a scrivere %s\n", request.pdf->c_str());
            status = 1;
        }
    }
    return status;
}

}  // namespace melvora::record

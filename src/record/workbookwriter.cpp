/*
 * Writes the answers and the pupils' reports to an .xlsx workbook of three sheets: the answers,
 * the mistakes that recur and the objectives. writeWorkbook first looks at the folder, then fills
 * the book through libxlsxwriter, sheet by sheet and row by row, closes it under a partial name
 * and renames it to the path asked for. When closing or renaming fails, the partial file is
 * removed. The pupils are written as they stand in the arguments, so codes must be put in their
 * place before the call.
 */
#include "record/workbookwriter.h"

#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <functional>

#include "common/foldermodes.h"

namespace melvora::record {

namespace {

// The width of a column of text as a spreadsheet counts it: characters, not bytes.
double widthOf(const std::string& text) {
    double n = 0;
    // "sì" is three bytes in UTF-8 and counts 2, since a byte that begins with the bits 10 only
    // continues a character.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// What the system said about a file that could not be written; the
// library's own words are English.
std::string italianReason(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "la cartella non c'\u00e8";
        case EACCES:
        case EPERM:
            return "permesso negato";
        case EROFS:
            return "la cartella \u00e8 di sola lettura";
        case ENOSPC:
        case EDQUOT:
            return "il disco \u00e8 pieno";
        default:
            return "il file non si pu\u00f2 creare";
    }
}

}  // namespace

bool writeWorkbook(const std::string& path, const std::vector<Answer>& answers,
                   const std::vector<PupilReport>& reports, std::string& error) {
    // A folder that is missing or closed to us is said in our own words,
    // before the library tries it and prints its own in English.
    const std::string folder = folderOfPath(path);
    struct stat st {};
    // The tests go from missing to not a folder to not writable, and why keeps the errno of the
    // one that failed, before another call can change it.
    int why = 0;
    if (::stat(folder.c_str(), &st) != 0)
        why = errno;
    else if (!S_ISDIR(st.st_mode))
        why = ENOTDIR;
    else if (::access(folder.c_str(), W_OK) != 0)
        why = errno;
    if (why != 0) {
        error = "non riesco a scrivere " + path + " (" + italianReason(why) + ")";
        return false;
    }
    // Written beside its name, then put in its place in one step.
    const std::string partial = path + ".parziale-" + std::to_string(::getpid());
    // Row by row to its file: a year of a class's answers is never held
    // in memory cell by cell.
    lxw_workbook_options options = {};
    // In this mode a row leaves memory when a later one is begun, so each sheet must be filled
    // from the top down and no earlier row can be touched again.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(partial.c_str(), &options);
    if (!book) {
        error = "non riesco a creare " + partial;
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Risposte");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* when = workbook_add_format(book);
    format_set_num_format(when, "dd/mm/yyyy hh:mm:ss");
    lxw_format* day = workbook_add_format(book);
    format_set_num_format(day, "dd/mm/yyyy");
    lxw_format* tenths = workbook_add_format(book);
    format_set_num_format(tenths, "0.0");

    // A word's place here is its column number, 0 to 18, and the calls in the loop below use those
    // numbers as they are: a column put in the middle means renumbering them.
    static constexpr const char* headers[] = {
        "Data e ora",  "Alunno",         "Macchina",    "Esercizio", "Operazione",  "Frazione", "Risposta",
        "Parti",       "Parti colorate", "Esito",       "Tentativo", "Secondi",     "Aiuto",    "Tre rifiuti",
        "Modi di uso", "Pressioni",      "Fuso orario", "Errore",    "Disposizione"};
    constexpr lxw_col_t columns = sizeof headers / sizeof headers[0];
    std::vector<double> widths(columns, 0);
    for (lxw_col_t c = 0; c < columns; ++c) {
        worksheet_write_string(sheet, 0, c, headers[c], bold);
        widths[c] = widthOf(headers[c]);
    }
    // Dates go in as numbers and are not measured by text, so their width is given here.
    widths[0] = std::max(widths[0], 19.0);  // dd/mm/yyyy hh:mm:ss
    lxw_row_t row = 1;
    for (const Answer& a : answers) {
        const RecordEvent& e = a.check.event;
        const auto text = [&](lxw_col_t c, const std::string& t) {
            worksheet_write_string(sheet, row, c, t.c_str(), nullptr);
            widths[c] = std::max(widths[c], widthOf(t));
        };
        const auto number = [&](lxw_col_t c, double v, lxw_format* f = nullptr) {
            worksheet_write_number(sheet, row, c, v, f);
        };
        const LocalTime local = localTimeOf(a.check.time);
        // The stored offset gives the exact moment and localtime_r this computer's clock for it:
        // 09:15:04+01:00 shows as 08:15:04 on a computer set to UTC. A time that cannot be read
        // goes in as the text it is.
        if (const auto seconds = secondsOf(a.check.time)) {
            const std::time_t t = static_cast<std::time_t>(*seconds);
            std::tm tm{};
            localtime_r(&t, &tm);
            lxw_datetime dt = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                               tm.tm_hour,        tm.tm_min,     static_cast<double>(tm.tm_sec)};
            worksheet_write_datetime(sheet, row, 0, &dt, when);
        } else {
            text(0, a.check.time);
        }
        text(1, a.check.pupil);
        text(2, a.check.machine);
        number(3, e.exercise);
        number(4, e.operation);
        text(5, e.asked);
        text(6, e.answer);
        if (e.parts >= 0) number(7, e.parts);
        if (e.coloured >= 0) number(8, e.coloured);
        text(9, e.right ? "esatta" : "errata");
        number(10, a.attempt);
        number(11, e.seconds, tenths);
        // Help and refusals come from the Answer, not from the event's own helpTaken and
        // threeRefusals.
        text(12, helpText(a.help));
        text(13, a.threeRefusals ? "s\u00ec" : "no");
        text(14, waysText(e.ways));
        number(15, e.presses);
        text(16, local.offset);
        if (const auto kind = mistakeOf(e)) text(17, mistakeText(*kind));
        if (e.layout > 0) text(18, layoutText(e.layout));
        ++row;
    }
    for (lxw_col_t c = 0; c < columns; ++c)
        worksheet_set_column(sheet, c, c, std::min(widths[c] + 2, 60.0), nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    // row is the next free one, so three answers leave it at 4 and the filter covers rows 0 to 3;
    // with no answers there is none.
    if (row > 1) worksheet_autofilter(sheet, 0, 0, row - 1, columns - 1);
    lxw_worksheet* errors = workbook_add_worksheet(book, "Errori ricorrenti");
    worksheet_write_string(errors, 0, 0, "Alunno", bold);
    worksheet_write_string(errors, 0, 1, "Errore ricorrente", bold);
    worksheet_write_string(errors, 0, 2, "Volte", bold);
    lxw_row_t at = 1;
    // Also used for the names on the sheet of objectives; the column is never narrower than 8 + 2
    // = 10.
    double nameWidth = 8;
    for (const PupilReport& p : reports) {
        for (const auto& [kind, count] : recurring(p.mistakes)) {
            worksheet_write_string(errors, at, 0, p.pupil.c_str(), nullptr);
            worksheet_write_string(errors, at, 1, mistakeText(kind).c_str(), nullptr);
            worksheet_write_number(errors, at, 2, count, nullptr);
            nameWidth = std::max(nameWidth, widthOf(p.pupil));
            ++at;
        }
    }
    worksheet_set_column(errors, 0, 0, std::min(nameWidth + 2, 60.0), nullptr);
    worksheet_set_column(errors, 1, 1, 70, nullptr);
    worksheet_freeze_panes(errors, 1, 0);

    // The objectives, as the report's section tells them: one row each, per pupil.
    lxw_worksheet* goals = workbook_add_worksheet(book, "Obiettivi");
    std::vector<std::string> goalHeaders = {"Alunno",       "Obiettivo", "Stato",
                                            "Raggiunto il", "Domande",   "Condizioni"};
    // The days of the first report head the columns for everyone, so all the reports must have the
    // same days in the same order. The conditional makes a copy, which the reference keeps alive
    // to the end of the function.
    const std::vector<std::string>& checkDays =
        reports.empty() ? std::vector<std::string>{} : reports[0].checkDays;
    for (const std::string& day : checkDays) goalHeaders.push_back("Al " + italianDay(day));
    for (lxw_col_t c = 0; c < goalHeaders.size(); ++c)
        worksheet_write_string(goals, 0, c, goalHeaders[c].c_str(), bold);
    lxw_row_t goalRow = 1;
    for (const PupilReport& p : reports) {
        for (const ObjectiveReport& o : p.objectives) {
            worksheet_write_string(goals, goalRow, 0, p.pupil.c_str(), nullptr);
            worksheet_write_string(goals, goalRow, 1, objectiveName(o.objective).c_str(), nullptr);
            worksheet_write_string(goals, goalRow, 2, stateText(o.progress.state).c_str(), nullptr);
            if (!o.progress.reachedOn.empty()) {
                const std::string& d = o.progress.reachedOn;
                // Needs YYYY-MM-DD: "2026-03-02" gives 2026, 3 and 2; stoi throws on a part
                // without digits.
                lxw_datetime dt = {
                    std::stoi(d.substr(0, 4)), std::stoi(d.substr(5, 2)), std::stoi(d.substr(8, 2)), 0, 0, 0};
                worksheet_write_datetime(goals, goalRow, 3, &dt, day);
            }
            worksheet_write_number(goals, goalRow, 4,
                                   o.progress.state == ObjectiveState::Reached ? o.progress.questionsToReach
                                                                               : o.progress.questions,
                                   nullptr);
            if (o.progress.questions > 0)
                worksheet_write_string(goals, goalRow, 5, conditionsText(o).c_str(), nullptr);
            for (std::size_t i = 0; i < o.asOf.size(); ++i)
                worksheet_write_string(goals, goalRow, static_cast<lxw_col_t>(6 + i),
                                       stateText(o.asOf[i]).c_str(), nullptr);
            ++goalRow;
        }
    }
    worksheet_set_column(goals, 0, 0, std::min(nameWidth + 2, 60.0), nullptr);
    worksheet_set_column(goals, 1, 1, 28, nullptr);
    worksheet_set_column(goals, 2, 4, 18, nullptr);
    worksheet_set_column(goals, 5, 5, 60, nullptr);
    // With no days the range would run from 6 back to 5; with two it is 6 to 7.
    if (!checkDays.empty())
        worksheet_set_column(goals, 6, static_cast<lxw_col_t>(5 + checkDays.size()), 20, nullptr);
    worksheet_freeze_panes(goals, 1, 0);
    // Cleared so that an older failure is not given as the reason. Closing writes the file and
    // frees the book with its sheets and formats, so none of them may be used after it.
    errno = 0;
    if (const lxw_error closed = workbook_close(book); closed != LXW_NO_ERROR) {
        const int why = errno;
        std::remove(partial.c_str());
        error = "non riesco a scrivere " + path + " (" + italianReason(why) + ")";
        return false;
    }
    // The partial file lies in the same folder, so the rename replaces an older workbook in one
    // step; when it fails, that one is still there.
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        const int why = errno;
        std::remove(partial.c_str());
        error = "non riesco a scrivere " + path + " (" + italianReason(why) + ")";
        return false;
    }
    return true;
}

}  // namespace melvora::record

/*
 * Reads record files line by line and turns their records into answers, reports per pupil and a
 * sheet for spreadsheets. The folder functions rest on readRecords, which parses each line,
 * applies renames and hands the record on; what cannot be read becomes an entry in a list of
 * problems and the reading goes on. Records then go either to a ReportBuilder or through
 * allAnswers, which joins help replies to checks before a Filter is applied. The rest puts
 * figures, days and cells into Italian text.
 */
#include "record/recordreport.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

#include "record/filerecord.h"
#include "record/renames.h"
#include "record/reportbuilder.h"

namespace melvora::record {

namespace {

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A time that cannot be read counts as 0, so its answer sorts before the rest.
std::int64_t timeOf(const StoredRecord& r) {
    return secondsOf(r.time).value_or(0);
}

// A cell as a spreadsheet must not take for a formula, quoted where RFC 4180
// needs it: a name such as "=HYPERLINK(…)" stays a text.
std::string cell(std::string text) {
    // Done before the quoting, so that the apostrophe falls inside the quotes: =A;1 becomes
    // "'=A;1".
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        text.insert(0, "'");
    if (text.find_first_of("\"\r\n;") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// The kind of a wrong answer, for the sheet: empty where it is none of them.
std::string mistakeCell(const RecordEvent& e) {
    const auto kind = mistakeOf(e);
    return kind ? mistakeText(*kind) : std::string();
}

std::string secondsText(double s) {
    return italianDecimal(s, 1);  // as an Italian spreadsheet reads a number
}

}  // namespace

void readRecords(const std::string& path, const std::function<void(StoredRecord&&)>& take,
                 std::vector<std::string>& problems) {
    struct stat st {};
    std::ifstream in;
    // Only a regular file is opened: opening a named pipe for reading would wait for a writer.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) in.open(path, std::ios::binary);
    if (!in.is_open() || !in) {
        problems.push_back(path + ": non si pu\u00f2 leggere");
        return;
    }
    // Line by line: a folder of a year's answers is never in memory at once.
    // A line written before its pupil was renamed is read under the new name.
    const Renames renames = Renames::of(path.substr(0, path.find_last_of('/') + 1));
    int damaged = 0;
    std::string line;
    while (std::getline(in, line)) {
        // getline meets the end of the file only when no newline closed the line, so a last line
        // without one is dropped even if it would pass its check. A file ending in a newline
        // leaves the loop without coming here.
        if (in.eof()) {
            // The last line was cut short while it was written: its answer's
            // outcome was never shown.
            ++damaged;
            break;
        }
        if (line.empty()) continue;
        if (auto r = parseLine(line)) {
            // Before `take`, so that filters and grouping by pupil see the new name.
            renames.follow(*r);
            take(std::move(*r));
        } else
            ++damaged;
    }
    if (damaged > 0)
        problems.push_back(path + ": " + std::to_string(damaged) +
                           (damaged == 1 ? " riga danneggiata, saltata" : " righe danneggiate, saltate"));
}

FolderContents readFile(const std::string& path) {
    FolderContents out;
    readRecords(
        path, [&](StoredRecord&& r) { out.records.push_back(std::move(r)); }, out.problems);
    return out;
}

FolderContents readFolder(const std::string& folder) {
    FolderContents out;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        out.problems.push_back(folder + ": la cartella del registro non si pu\u00f2 leggere");
        return out;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir))
        if (endsWith(e->d_name, fileSuffix) && e->d_name[0] != '.') names.emplace_back(e->d_name);
    ::closedir(dir);
    // readdir promises no order; sorting lets the same files give the same result each time.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        FolderContents one = readFile(folder + "/" + name);
        std::move(one.records.begin(), one.records.end(), std::back_inserter(out.records));
        std::move(one.problems.begin(), one.problems.end(), std::back_inserter(out.problems));
    }
    return out;
}

// A folder that cannot be opened gives an empty list and one problem, so callers have nothing to
// loop over.
std::vector<std::string> recordFiles(const std::string& folder, std::vector<std::string>& problems) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        problems.push_back(folder + ": la cartella del registro non si pu\u00f2 leggere");
        return names;
    }
    while (const dirent* e = ::readdir(dir))
        if (endsWith(e->d_name, fileSuffix) && e->d_name[0] != '.') names.emplace_back(e->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    for (std::string& name : names) name = folder + "/" + name;
    return names;
}

std::vector<PupilReport> reportsOfFolder(const std::string& folder, const Filter& filter,
                                         std::vector<std::string>& problems,
                                         const std::vector<std::string>& checkDays) {
    ReportBuilder builder(filter, checkDays);
    for (const std::string& path : recordFiles(folder, problems)) {
        readRecords(
            path, [&](StoredRecord&& r) { builder.add(r); }, problems);
        builder.endOfFile();
    }
    return builder.finish();
}

std::vector<WorkedQuestion> questionsOfFolder(const std::string& folder, const std::string& pupil,
                                              std::int64_t before, std::vector<std::string>& problems) {
    // No dates in the filter: the whole history goes in, and the cut is made below on finished
    // questions. One asked exactly at `before` is left out too.
    Filter filter;
    filter.pupil = pupil;
    ReportBuilder builder(filter);
    for (const std::string& path : recordFiles(folder, problems)) {
        readRecords(
            path, [&](StoredRecord&& r) { builder.add(r); }, problems);
        builder.endOfFile();
    }
    std::vector<WorkedQuestion> out = std::move(builder.finishQuestions()[pupil]);
    std::erase_if(out, [&](const WorkedQuestion& q) { return q.time >= before; });
    return out;
}

std::vector<Answer> answersOfFolder(const std::string& folder, const Filter& filter,
                                    std::vector<std::string>& problems) {
    // Each file is made into answers alone (a run is in one file), keeping
    // only the pupil asked for; only the answers asked for are kept.
    std::vector<Answer> out;
    for (const std::string& path : recordFiles(folder, problems)) {
        std::vector<StoredRecord> records;
        readRecords(
            path,
            [&](StoredRecord&& r) {
                // Only the pupil is checked here. Dates wait for answersOf, because a check at
                // 23:59 may have its help reply at 00:01 of a day outside the filter, and dropping
                // that line would leave the answer without its reply.
                if (!filter.pupil || r.pupil == *filter.pupil) records.push_back(std::move(r));
            },
            problems);
        for (Answer& a : answersOf(records, filter)) out.push_back(std::move(a));
    }
    // answersOf sorted each file alone; this merges the files. Being stable, it keeps the order of
    // file names for answers of the same second.
    std::stable_sort(out.begin(), out.end(),
                     [](const Answer& a, const Answer& b) { return timeOf(a.check) < timeOf(b.check); });
    return out;
}

std::optional<std::string> parseDay(std::string_view text) {
    int y = 0, m = 0, d = 0;
    char rest = 0;
    const std::string t(text);
    // The final %c catches anything after the day, so a result of 3 means the text ended there.
    // The lengths do the rest: 2026-03-02 passes and 2026-3-2 does not, while the second form
    // takes 2/3/2026 but refuses 02/03/26, whose year has two digits.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &rest) == 3 && t.size() == 10) {
    } else if (std::sscanf(t.c_str(), "%2d/%2d/%4d%c", &d, &m, &y, &rest) == 3 && t.size() >= 8 &&
               t.size() <= 10 && t.substr(t.rfind('/') + 1).size() == 4) {
    } else {
        return std::nullopt;
    }
    static constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes the table. February passes up to 29 here, and the
    // leap-year test below settles the 29th: 2028 has one, 2100 has not.
    if (m < 1 || m > 12 || d < 1 || d > monthDays[m - 1] || y < 1970) return std::nullopt;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m == 2 && d == 29 && !leap) return std::nullopt;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return std::string(buf);
}

bool Filter::admits(const StoredRecord& r) const {
    if (pupil && r.pupil != *pupil) return false;
    // Days compare as text, which is date order only while both sides are YYYY-MM-DD; parseDay
    // gives that form.
    const std::string day = r.day();
    if (from && day < *from) return false;
    if (to && day > *to) return false;
    return true;
}

// An open question raises `questions` alone, so the three outcomes may add up to less. `answers`
// is not touched here.
void Tally::add(Ending ending) {
    ++questions;
    switch (ending) {
        case Ending::RightFirstTry:
            ++rightFirstTry;
            break;
        case Ending::RightWithHelp:
            ++rightWithHelp;
            break;
        case Ending::Shown:
            ++shown;
            break;
        case Ending::Open:
            break;
    }
}

// Takes a copy because it sorts. An even count gives the mean of the middle two: 9, 2, 4, 11 gives
// 6.5. No values give 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {

// The answers of every run, each with what followed it, before any filter.
std::vector<Answer> allAnswers(const std::vector<StoredRecord>& records) {
    // One pass over the records, which must stand in the order written within each run: a help
    // reply is joined to the last check before it.
    std::vector<Answer> answers;
    // The last answer of each run, by its place in `answers`.
    std::map<std::tuple<std::string, std::string, std::string>, std::size_t> last;
    std::map<std::tuple<std::string, std::string, std::string>, int> attempts;
    for (const StoredRecord& r : records) {
        // Machine and session both take part, so runs of one pupil on two computers stay apart
        // even when their lines alternate.
        const auto run = std::make_tuple(r.pupil, r.machine, r.session);
        switch (r.event.kind) {
            case RecordEvent::Kind::Opened:
            case RecordEvent::Kind::Closed:
                // Opening or closing ends the question: the next check starts at attempt 1 even on
                // the same operation, and a late help reply finds nothing to join.
                last.erase(run);
                attempts.erase(run);
                break;
            case RecordEvent::Kind::Check: {
                const auto before = last.find(run);
                // The same question means the same exercise and operation as the run's check just
                // before. Checks on operations 1, 1, 2, 1 of one exercise get attempts 1, 2, 1, 1.
                const bool sameQuestion = before != last.end() &&
                                          answers[before->second].check.event.exercise == r.event.exercise &&
                                          answers[before->second].check.event.operation == r.event.operation;
                Answer a{r};
                a.help = r.event.right ? Answer::Help::NotOffered : Answer::Help::Unanswered;
                a.attempt = sameQuestion ? attempts[run] + 1 : 1;
                attempts[run] = a.attempt;
                // A place, not a pointer: push_back may move the elements. Taken before the push,
                // the size is the new answer's index.
                last[run] = answers.size();
                answers.push_back(std::move(a));
                break;
            }
            case RecordEvent::Kind::Help: {
                const auto before = last.find(run);
                if (before == last.end()) break;
                Answer& a = answers[before->second];
                // Only the first reply to a wrong check counts, and only for the same operation.
                // After a right check `help` is NotOffered, so a stray reply changes nothing.
                if (a.help != Answer::Help::Unanswered || a.check.event.operation != r.event.operation) break;
                a.help = r.event.helpTaken ? Answer::Help::Taken : Answer::Help::Refused;
                a.threeRefusals = r.event.threeRefusals;
                break;
            }
        }
    }
    return answers;
}

}  // namespace

std::vector<Answer> answersOf(const std::vector<StoredRecord>& records, const Filter& filter) {
    std::vector<Answer> out;
    for (Answer& a : allAnswers(records))
        if (filter.admits(a.check)) out.push_back(std::move(a));
    std::stable_sort(out.begin(), out.end(),
                     [](const Answer& a, const Answer& b) { return timeOf(a.check) < timeOf(b.check); });
    return out;
}

std::vector<PupilReport> reportsOf(const std::vector<StoredRecord>& records, const Filter& filter,
                                   const std::vector<std::string>& checkDays) {
    ReportBuilder builder(filter, checkDays);
    for (const StoredRecord& r : records) builder.add(r);
    return builder.finish();
}

std::string italianDecimal(double value, int places) {
    // to_chars, not printf: the process's locale never changes the figure.
    char buf[64];
    // Fails only when the text outgrows the buffer, as 1e100 with its 101 digits does; the result
    // is then "0".
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, places);
    std::string t = ec == std::errc{} ? std::string(buf, end) : std::string("0");
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

std::string italianDay(const std::string& day) {
    if (day.size() != 10) return day;
    return day.substr(8, 2) + "/" + day.substr(5, 2) + "/" + day.substr(0, 4);
}

std::string conditionsText(const ObjectiveReport& o) {
    std::vector<std::string> parts;
    std::string ways;
    // Before `::` only namespaces, types and templates are looked up, so ways::all is still found
    // past the local `ways`. The shift asks waysText for one bit at a time.
    for (unsigned bit = 1; bit <= ways::all; bit <<= 1)
        if (o.ways & bit) ways += (ways.empty() ? "" : ", ") + waysText(bit);
    if (!ways.empty()) parts.push_back(ways);
    if (o.helpTaken == 0)
        parts.emplace_back("senza aiuto");
    else
        parts.push_back(o.helpTaken == 1 ? "risposta mostrata 1 volta"
                                         : "risposta mostrata " + std::to_string(o.helpTaken) + " volte");
    if (o.withVoice > 0) {
        // Voice is counted by question: 5 of 5 gives "con la voce", 1 of 5 "con la voce in 1
        // domanda su 5".
        const int n = o.progress.questions;
        parts.push_back(o.withVoice == n
                            ? std::string("con la voce")
                            : "con la voce in " + std::to_string(o.withVoice) +
                                  (o.withVoice == 1 ? " domanda su " : " domande su ") + std::to_string(n));
    }
    for (int ms : o.paces) parts.push_back("scansione ogni " + italianDecimal(ms / 1000.0, 1) + " s");
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

std::string layoutText(int layout) {
    // As exercise 1 numbers them: four bands across, four bands down, a 2 x 2 grid.
    switch (layout) {
        case 1:
            return "strisce orizzontali";
        case 2:
            return "strisce verticali";
        case 3:
            return "quadretti (2 per 2)";
    }
    return {};
}

std::string helpText(Answer::Help help) {
    switch (help) {
        case Answer::Help::NotOffered:
            return "non offerto";
        case Answer::Help::Taken:
            return "accettato";
        case Answer::Help::Refused:
            return "rifiutato";
        case Answer::Help::Unanswered:
            return "senza risposta";
    }
    return {};
}

std::string csvOf(const std::vector<Answer>& answers) {
    // Titles and the cells of each row below are matched by position alone, 19 of each, so a new
    // column must go in at the same place in both.
    static constexpr const char* headers[] = {
        "Data e ora",  "Alunno",         "Macchina",    "Esercizio", "Operazione",  "Frazione", "Risposta",
        "Parti",       "Parti colorate", "Esito",       "Tentativo", "Secondi",     "Aiuto",    "Tre rifiuti",
        "Modi di uso", "Pressioni",      "Fuso orario", "Errore",    "Disposizione"};
    std::string out = "\xEF\xBB\xBF";
    const auto row = [&out](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += ';';  // an Italian spreadsheet's list separator
            out += cell(cells[i]);
        }
        out += "\r\n";
    };
    row(std::vector<std::string>(std::begin(headers), std::end(headers)));
    for (const Answer& a : answers) {
        const RecordEvent& e = a.check.event;
        const LocalTime when = localTimeOf(a.check.time);
        // Negative parts or coloured parts, and a layout of 0 or less, leave the cell blank rather
        // than show a figure.
        row({when.dateTime, a.check.pupil, a.check.machine, std::to_string(e.exercise),
             std::to_string(e.operation), fractionText(e.asked), fractionText(e.answer),
             e.parts < 0 ? "" : std::to_string(e.parts), e.coloured < 0 ? "" : std::to_string(e.coloured),
             e.right ? "esatta" : "errata", std::to_string(a.attempt), secondsText(e.seconds),
             helpText(a.help), a.threeRefusals ? "s\u00ec" : "no", waysText(e.ways),
             std::to_string(e.presses), when.offset, mistakeCell(e),
             e.layout > 0 ? layoutText(e.layout) : ""});
    }
    return out;
}

LocalTime localTimeOf(const std::string& isoTime) {
    const auto seconds = secondsOf(isoTime);
    if (!seconds) return {isoTime, ""};
    // Qualified because the parameter hides the function of the same name. The cuts below count on
    // fixed positions: the date at 0 to 9, the time at 11 to 18, and from 19 on "+01:00", which
    // gives "UTC+01:00".
    const std::string local = record::isoTime(*seconds);  // 2026-03-02T09:15:04+01:00, here
    return {local.substr(0, 10) + " " + local.substr(11, 8), "UTC" + local.substr(19)};
}

std::string fractionText(const std::string& fraction) {
    std::string out;
    for (char c : fraction) {
        if (c == '/')
            out += "\u2044";
        else
            out += c;
    }
    return out;
}

}  // namespace melvora::record

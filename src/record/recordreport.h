#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/mistakes.h"
#include "record/objectives.h"
#include "record/storedrecord.h"

namespace melvora::record {

// Everything kept in a record folder, as far as it can be read.
struct FolderContents {
    std::vector<StoredRecord> records;  // file by file, each in the order written
    std::vector<std::string> problems;  // one line each: a damaged line, an unreadable file
};

// Reads every record file of the folder. A line that fails its check, or a
// file that cannot be read, is one problem and is skipped: the rest is read.
FolderContents readFolder(const std::string& folder);
FolderContents readFile(const std::string& path);
// The same one record at a time, line by line, as each file is read.
void readRecords(const std::string& path, const std::function<void(StoredRecord&&)>& take,
                 std::vector<std::string>& problems);
// The record files of a folder, in the order of their names.
std::vector<std::string> recordFiles(const std::string& folder, std::vector<std::string>& problems);

// A day as the teacher writes it, 2026-03-02 or 2/3/2026: YYYY-MM-DD, or nothing.
std::optional<std::string> parseDay(std::string_view text);

// Which records the teacher asked for.
struct Filter {
    std::optional<std::string> pupil;
    std::optional<std::string> from;  // YYYY-MM-DD, both days included
    std::optional<std::string> to;
    bool admits(const StoredRecord& r) const;
};

// One answer as the report and the spreadsheet read it: a check and what
// followed it before the next check of the same exercise.
struct Answer {
    StoredRecord check;
    enum class Help { NotOffered, Taken, Refused, Unanswered } help = Help::NotOffered;
    bool threeRefusals = false;
    int attempt = 1;  // its place among the checks of one question
};

// How one question ended.
enum class Ending { RightFirstTry, RightWithHelp, Shown, Open };

struct Tally {
    int questions = 0;
    int rightFirstTry = 0;
    int rightWithHelp = 0;  // right after a wrong try, help refused
    int shown = 0;          // help taken, or the third refusal
    int answers = 0;        // checks
    void add(Ending ending);
};

struct DayFigures {
    std::string day;
    int right = 0;  // right answers that day
    int answers = 0;
    double medianSeconds = 0;
};

struct PupilReport {
    std::string pupil;
    int days = 0;
    Tally total;
    std::map<int, Tally> byExercise;     // 1, 2
    std::map<int, Tally> byDenominator;  // of the fraction asked or shown
    std::map<int, Tally> byLayout;       // exercise 1's layout of the quarters, where the record kept it
    double medianSeconds = 0;
    std::map<unsigned, int> ways;  // answers that used each way (ways::… bit)
    std::vector<DayFigures> perDay;
    std::vector<std::string> machines;
    std::map<Mistake, int> mistakes;  // every kind made, however often (recurring() picks those that recur)
    std::vector<ObjectiveReport> objectives;  // every objective, as allObjectives() orders them
    std::vector<std::string> checkDays;       // the days each objective's state is told as of
};

// The answers, in time order, with what followed each.
std::vector<Answer> answersOf(const std::vector<StoredRecord>& records, const Filter& filter);
// One report per pupil, in the pupils' alphabetical order.
std::vector<PupilReport> reportsOf(const std::vector<StoredRecord>& records, const Filter& filter,
                                   const std::vector<std::string>& checkDays = {});

double median(std::vector<double> values);

// The same, read from a folder as it streams by: the report's memory grows
// with the pupils and days reported and by a few words a question (for the
// objectives), never with the answers' lines; the answers' with the answers
// asked for only. Problems (damaged lines, unreadable
// files) are added to `problems`.
std::vector<PupilReport> reportsOfFolder(const std::string& folder, const Filter& filter,
                                         std::vector<std::string>& problems,
                                         const std::vector<std::string>& checkDays = {});
// One pupil's questions in the folder (every machine's file), as the
// objectives read them, those asked before `before` (seconds since the epoch).
std::vector<WorkedQuestion> questionsOfFolder(const std::string& folder, const std::string& pupil,
                                              std::int64_t before, std::vector<std::string>& problems);
std::vector<Answer> answersOfFolder(const std::string& folder, const Filter& filter,
                                    std::vector<std::string>& problems);

// The answers as a spreadsheet opens them in Italian: fields separated by
// ';' (RFC 4180 otherwise: CRLF, fields quoted where needed), UTF-8 with its
// byte-order mark so that spreadsheets read the accents, headers in Italian,
// one row per answer; the date and time in this computer's local time
// ("2026-03-02 09:15:04", which spreadsheets read as a date and time) with
// its offset in a column of its own, seconds with a decimal comma, and the
// fractions with the fraction slash (U+2044), which no spreadsheet takes
// for a date as it does "1/5".
std::string csvOf(const std::vector<Answer>& answers);

// A stored time in this computer's local time: "2026-03-02 09:15:04" and
// its offset "UTC+01:00"; a time that cannot be read is given as it is.
struct LocalTime {
    std::string dateTime;
    std::string offset;
};
LocalTime localTimeOf(const std::string& isoTime);
// "3/5" as a spreadsheet keeps it as text: "3\u20445".
std::string fractionText(const std::string& fraction);

// A number as an Italian reads it, with a decimal comma and `places`
// decimals, whatever this process's locale: 5,5.
std::string italianDecimal(double value, int places = 1);
// What an objective was worked with, for the teacher: "mouse, tastiera;
// aiuto accettato 2 volte; con la voce; scansione ogni 1,5 s".
std::string conditionsText(const ObjectiveReport& objective);
// A day YYYY-MM-DD as an Italian writes it: 02/03/2026.
std::string italianDay(const std::string& day);

// Exercise 1's layouts by their number in the record (1 to 3), as the
// teacher sees them: "strisce orizzontali".
std::string layoutText(int layout);

// The Italian words of a help reply and of the exercises' endings.
std::string helpText(Answer::Help help);

}  // namespace melvora::record

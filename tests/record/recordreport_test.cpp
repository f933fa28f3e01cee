// How the report reads the record: answers joined to their help replies run
// by run, how each question ended, the teacher's filters, and the
// spreadsheet's cells.
#include "record/recordreport.h"

#include <gtest/gtest.h>

namespace melvora::record {
namespace {

using Kind = RecordEvent::Kind;

// Pupil, machine and exercise are fixed, so records built here differ only in what a test passes.
// By default the answer is wrong, on 1/4, and took one second.
StoredRecord at(std::string time, std::string session, Kind kind, int operation, bool right = false,
                std::string asked = "1/4", double seconds = 1) {
    StoredRecord r;
    r.time = std::move(time);
    r.pupil = "Anna";
    r.machine = "aula-1";
    r.session = std::move(session);
    r.event.kind = kind;
    r.event.exercise = 2;
    r.event.operation = operation;
    r.event.right = right;
    r.event.asked = std::move(asked);
    r.event.seconds = seconds;
    return r;
}

// Built through at, so a reply has the same pupil, machine and exercise as the answer it follows;
// the caller passes that answer's session and operation.
StoredRecord help(std::string time, std::string session, int operation, bool taken, bool three = false) {
    StoredRecord r = at(std::move(time), std::move(session), Kind::Help, operation);
    r.event.helpTaken = taken;
    r.event.threeRefusals = three;
    return r;
}

// Two programs of one pupil on one machine at once (two sessions in one
// file, their lines interleaved): each help reply belongs to its own run.
TEST(RecordReport, HelpRepliesStayInTheirRun) {
    // Both replies come after B's answer, so joining a reply to the nearest answer above it would
    // give A's refusal to B.
    const std::vector<StoredRecord> records = {
        at("2026-03-02T09:00:00+01:00", "A", Kind::Check, 1, false),
        at("2026-03-02T09:00:01+01:00", "B", Kind::Check, 1, false),
        help("2026-03-02T09:00:02+01:00", "B", 1, true),
        help("2026-03-02T09:00:03+01:00", "A", 1, false),
        at("2026-03-02T09:00:04+01:00", "A", Kind::Check, 1, true),
        at("2026-03-02T09:00:05+01:00", "B", Kind::Closed, 1),
        at("2026-03-02T09:00:06+01:00", "B", Kind::Opened, 1),
        at("2026-03-02T09:00:07+01:00", "B", Kind::Check, 1, false),  // a new window: a new question
    };
    // Only the four Check events become answers, in record order: A's first, B's first, A's
    // second, B's after reopening.
    const auto answers = answersOf(records, {});
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].help, Answer::Help::Refused);
    EXPECT_EQ(answers[1].help, Answer::Help::Taken);
    EXPECT_EQ(answers[2].attempt, 2);
    EXPECT_EQ(answers[2].help, Answer::Help::NotOffered);
    // Session and operation are the same as before, yet the count starts again at 1 because B's
    // window was closed and opened in between.
    EXPECT_EQ(answers[3].attempt, 1);
    EXPECT_EQ(answers[3].help, Answer::Help::Unanswered) << "the window was left open on the help";

    const auto reports = reportsOf(records, {});
    ASSERT_EQ(reports.size(), 1u);
    const Tally& t = reports[0].total;
    // A's two attempts make one question, and B's answers before and after the reopening make two
    // more.
    EXPECT_EQ(t.questions, 3);
    EXPECT_EQ(t.rightFirstTry, 0);
    // The only right answer is A's second attempt, so it is counted here even though A had refused
    // the help.
    EXPECT_EQ(t.rightWithHelp, 1);
    EXPECT_EQ(t.shown, 1);
    EXPECT_EQ(t.answers, 4);
}

TEST(RecordReport, TheThirdRefusalShowsTheAnswer) {
    std::vector<StoredRecord> records;
    // Seconds run from 0 to 5, two per round. The time has room for one digit, so more than five
    // rounds would break it.
    for (int i = 0; i < 3; ++i) {
        records.push_back(at("2026-03-02T09:00:0" + std::to_string(2 * i) + "+01:00", "A", Kind::Check, 4));
        records.push_back(
            help("2026-03-02T09:00:0" + std::to_string(2 * i + 1) + "+01:00", "A", 4, false, i == 2));
    }
    const auto reports = reportsOf(records, {});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].total.questions, 1);
    EXPECT_EQ(reports[0].total.shown, 1);
    EXPECT_EQ(reports[0].total.answers, 3);
    EXPECT_EQ(answersOf(records, {}).back().attempt, 3);
}

// Days are the classroom's own (the date written with its offset), both
// ends included; the median is the middle answer's, or the mean of the two.
TEST(RecordReport, FiltersByPupilAndDays) {
    // The second record is 23:00 on 1 March in UTC, so filtering by UTC date would wrongly drop
    // it.
    std::vector<StoredRecord> records = {
        at("2026-03-01T23:59:59+01:00", "A", Kind::Check, 1, true, "1/4", 4),
        at("2026-03-02T00:00:00+01:00", "A", Kind::Check, 2, true, "1/3", 8),
        at("2026-03-03T08:00:00+01:00", "A", Kind::Check, 3, true, "1/3", 30),
        at("2026-03-04T08:00:00+01:00", "A", Kind::Check, 4, true, "1/2", 1),
    };
    // Luca's copy falls inside the days asked for, so the filtered report must list two pupils.
    records.push_back(records[1]);
    records.back().pupil = "Luca";
    const auto reports = reportsOf(records, {std::nullopt, "2026-03-02", "2026-03-03"});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].pupil, "Anna");
    EXPECT_EQ(reports[0].days, 2);
    EXPECT_EQ(reports[0].total.answers, 2);
    // Anna's kept answers took 8 and 30 seconds: (8 + 30) / 2 = 19. With all four it would be 6.
    EXPECT_DOUBLE_EQ(reports[0].medianSeconds, 19);
    EXPECT_EQ(reports[0].byDenominator.at(3).rightFirstTry, 2);
    // The only 1/4 was asked on 1 March, outside the range, so its denominator has no entry at
    // all, not an empty one.
    EXPECT_FALSE(reports[0].byDenominator.contains(4));
    EXPECT_EQ(reportsOf(records, {"Luca", {}, {}}).size(), 1u);
    EXPECT_TRUE(reportsOf(records, {"Nessuno", {}, {}}).empty());
    EXPECT_DOUBLE_EQ(median({}), 0);
    // The values are given unsorted: taking the middle one as it stands would give 1.
    EXPECT_DOUBLE_EQ(median({3, 1, 2}), 2);
}

TEST(RecordReport, DaysAsTheTeacherWritesThem) {
    // Either form comes back as year-month-day, the form the day filter takes. February 29 passes
    // in 2028 but not in 2026, which is no leap year.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"2026-03-02", "2026-03-02"}, {"2/3/2026", "2026-03-02"},    {"02/03/2026", "2026-03-02"},
        {"29/02/2028", "2028-02-29"}, {"29/02/2026", std::nullopt},  {"31/04/2026", std::nullopt},
        {"2026-3-2", std::nullopt},   {"2/3/26", std::nullopt},      {"oggi", std::nullopt},
        {"", std::nullopt},           {"2026-03-02x", std::nullopt},
    };
    for (const auto& [text, day] : cases) EXPECT_EQ(parseDay(text), day) << text;
}

// A help reply belongs to the answer of its own operation only: one that
// names another operation (a line lost between them) is attached to none.
TEST(RecordReport, HelpReplyOfAnotherOperationIsAttachedToNone) {
    const std::vector<StoredRecord> records = {
        at("2026-03-02T09:00:00+01:00", "A", Kind::Check, 1, false),
        help("2026-03-02T09:00:01+01:00", "A", 2, true),
        at("2026-03-02T09:00:02+01:00", "A", Kind::Check, 2, false),
        help("2026-03-02T09:00:03+01:00", "A", 2, true),
    };
    const auto answers = answersOf(records, {});
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].help, Answer::Help::Unanswered);
    EXPECT_EQ(answers[1].help, Answer::Help::Taken);
    const auto reports = reportsOf(records, {});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].total.shown, 1) << "only operation 2 was shown by the program";
    EXPECT_EQ(reports[0].total.questions, 2);
}

TEST(RecordReport, SpreadsheetCellsStayCells) {
    StoredRecord r = at("2026-03-02T09:00:00+01:00", "A", Kind::Check, 1, true);
    r.pupil = "Rossi, \"Anna\"\nB";
    r.machine = "@aula";
    const std::string csv = csvOf(answersOf({r}, {}));
    EXPECT_NE(csv.find(";\"Rossi, \"\"Anna\"\"\nB\";'@aula;"), std::string::npos) << csv;
    EXPECT_EQ(csv.rfind("\r\n"), csv.size() - 2);
    r.pupil = "Rossi; Anna";
    r.machine = "-1";  // a leading minus makes a formula too
    EXPECT_NE(csvOf(answersOf({r}, {})).find(";\"Rossi; Anna\";'-1;"), std::string::npos);
}

// The spreadsheet as an Italian spreadsheet opens it: ';' between fields,
// the time in this computer's local time with its offset apart, seconds
// with a decimal comma, fractions that are no dates.
TEST(RecordReport, SpreadsheetOpensInItalian) {
    ::setenv("TZ", "Europe/Rome", 1);
    ::tzset();
    StoredRecord r = at("2026-03-02T08:15:04Z", "A", Kind::Check, 1, false);
    r.event.asked = "1/5";
    r.event.answer = "2/4";
    r.event.seconds = 12.5;
    StoredRecord summer = r;
    summer.time = "2026-07-01T10:00:00+00:00";
    const std::string csv = csvOf(answersOf({r, summer}, {}));
    ::unsetenv("TZ");
    ::tzset();
    std::vector<std::vector<std::string>> rows;
    for (std::size_t at = 3, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2) {
        rows.emplace_back();
        const std::string line = csv.substr(at, end - at);
        for (std::size_t from = 0;;) {
            const std::size_t semi = line.find(';', from);
            rows.back().push_back(line.substr(from, semi - from));
            if (semi == std::string::npos) break;
            from = semi + 1;
        }
    }
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0].size(), 19u);
    EXPECT_EQ(rows[0][16], "Fuso orario");
    EXPECT_EQ(rows[0][17], "Errore");
    EXPECT_EQ(rows[0][18], "Disposizione");
    ASSERT_EQ(rows[1].size(), 19u);
    EXPECT_EQ(rows[1][0], "2026-03-02 09:15:04");
    EXPECT_EQ(rows[1][16], "UTC+01:00");
    EXPECT_EQ(rows[2][0], "2026-07-01 12:00:00");
    EXPECT_EQ(rows[2][16], "UTC+02:00");
    EXPECT_EQ(rows[1][5], "1\u20445");
    EXPECT_EQ(rows[1][6], "2\u20444");
    EXPECT_EQ(rows[1][11], "12,5");
}

}  // namespace
}  // namespace melvora::record

// The report made as the folder streams by says what the report made from
// every record at once says, and its medians come from counts.
#include "record/reportbuilder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace melvora::record {
namespace {

namespace fs = std::filesystem;

// The keys are tenths of a second and the values how many answers took that long, so {55, 1} is
// one answer of 5.5 s. Counts weigh in: {10, 2}, {30, 1} stands for 1.0, 1.0, 3.0, whose middle is
// 1.0. With an even count the two middle ones are averaged, as 2.0 and 3.0 give 2.5, and no
// answers give 0.
TEST(ReportBuilder, MedianFromCounts) {
    struct Case {
        std::map<std::int64_t, std::int64_t> tenths;
        double median;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{{55, 1}}, 5.5},
        {{{10, 1}, {30, 1}}, 2.0},
        {{{10, 2}, {30, 1}}, 1.0},
        {{{10, 1}, {20, 1}, {30, 1}, {40, 1}}, 2.5},
        {{{0, 3}, {1000, 1}}, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(medianOf(c.tenths), c.median);
}

// Fractions that cannot be read all fall in the one row without a fraction.
TEST(ReportBuilder, UnreadableFractionsShareOneRow) {
    ReportBuilder b({});
    int op = 0;
    // The first four go to row 0: the empty text, a negative denominator, a space inside and a
    // letter after the digits. Only "1/3" reaches row 3.
    for (const char* asked : {"", "1/-3", "1/ 3", "1/3x", "1/3"}) {
        StoredRecord r;
        r.time = "2026-03-02T09:00:00+01:00";
        r.pupil = "Anna";
        r.session = "s";
        r.event.kind = RecordEvent::Kind::Check;
        // A new operation each time makes each answer a question of its own, not a further attempt
        // at the one before.
        r.event.operation = ++op;
        r.event.asked = asked;
        b.add(r);
    }
    const auto reports = b.finish();
    ASSERT_EQ(reports.size(), 1u);
    std::vector<int> rows;
    for (const auto& [d, t] : reports[0].byDenominator) rows.push_back(d);
    EXPECT_EQ(rows, (std::vector<int>{0, 3}));
    EXPECT_EQ(reports[0].byDenominator.at(0).answers, 4);
}

// Builds one line whose time grows with minute. Each 60 minutes move the date on by a day while
// the hour stays 9, so minute 75 is 3 March at 09:15. This spreads the lines over several days for
// the filters.
StoredRecord rec(const std::string& pupil, const std::string& machine, const std::string& session, int minute,
                 RecordEvent::Kind kind, int operation, bool right = false, double seconds = 0,
                 const std::string& asked = "1/4") {
    StoredRecord r;
    char time[40];
    std::snprintf(time, sizeof time, "2026-03-%02d T09:%02d:00+01:00", 2 + minute / 60, minute % 60);
    r.time = time;
    // Takes out the space the format leaves at index 10, right after the ten characters of the
    // date.
    r.time.erase(10, 1);
    r.pupil = pupil;
    r.machine = machine;
    r.session = session;
    r.event.kind = kind;
    r.event.exercise = 1 + operation % 2;
    r.event.operation = operation;
    r.event.right = right;
    r.event.seconds = seconds;
    r.event.asked = asked;
    r.event.answer = right ? asked : "4/1";
    r.event.ways = right ? ways::mouse : ways::keyboard;
    return r;
}

// Each run has 12 lines, so the 12 runs fill minutes 0 to 143: Anna has 2 and 3 March, Bruno 3 and
// 4 March. As 60 is a multiple of 12, midnight falls between runs and no day filter cuts one in
// two. Changing the lines in a run moves these limits.
TEST(ReportBuilder, StreamedFolderSaysWhatTheWholeRecordSays) {
    char name[] = "/tmp/melvora-stream-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const fs::path folder = name;
    using K = RecordEvent::Kind;
    std::vector<StoredRecord> all;
    int minute = 0;
    for (const std::string pupil : {"Anna", "Bruno"})
        for (const std::string machine : {"aula-1", "aula-2"}) {
            // The stream closes at the end of each machine's turn, so the four files are complete
            // before the folder is read.
            std::ofstream out(folder / (pupil + "@" + machine + ".registro"), std::ios::binary);
            for (int run = 0; run < 3; ++run) {
                // A session of its own for each run keeps its help replies apart from those of the
                // other runs, which repeat the same operations.
                const std::string session = pupil + machine + std::to_string(run);
                std::vector<StoredRecord> lines = {rec(pupil, machine, session, minute++, K::Opened, 1)};
                for (int op = 1; op <= 4; ++op) {
                    // The times, 1.5 to 6.0 s here and 2.5 or 7.5 s for the second tries, are
                    // whole tenths, so a median taken from counts of tenths can equal the exact
                    // one.
                    lines.push_back(rec(pupil, machine, session, minute++, K::Check, op, false, op * 1.5,
                                        "1/" + std::to_string(op + 2)));
                    StoredRecord h = rec(pupil, machine, session, minute++, K::Help, op);
                    // Even operations take the help and end there, shown by the program; odd ones
                    // refuse it and are then answered right. Each run so gives four questions and
                    // six answers, two right with help and two shown.
                    h.event.helpTaken = op % 2 == 0;
                    lines.push_back(h);
                    if (op % 2)
                        lines.push_back(rec(pupil, machine, session, minute++, K::Check, op, true, op * 2.5,
                                            "1/" + std::to_string(op + 2)));
                }
                lines.push_back(rec(pupil, machine, session, minute++, K::Closed, 4));
                for (const StoredRecord& r : lines) {
                    out << formatLine(r);
                    all.push_back(r);
                }
            }
        }
    // No limit, one pupil, one day that both pupils share, and one pupil on one day, which leaves
    // only Bruno's last two runs on aula-2.
    for (const Filter& filter : {Filter{}, Filter{"Anna", {}, {}}, Filter{{}, "2026-03-03", "2026-03-03"},
                                 Filter{"Bruno", "2026-03-04", "2026-03-04"}}) {
        std::vector<std::string> problems;
        const auto streamed = reportsOfFolder(folder.string(), filter, problems);
        const auto whole = reportsOf(readFolder(folder.string()).records, filter);
        EXPECT_TRUE(problems.empty());
        ASSERT_EQ(streamed.size(), whole.size());
        // Without this, two empty reports would agree and the loop below would check nothing.
        ASSERT_FALSE(streamed.empty());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // Reports are paired by position, so both ways must also list the pupils in the same
            // order.
            const PupilReport &s = streamed[i], &w = whole[i];
            EXPECT_EQ(s.pupil, w.pupil);
            EXPECT_EQ(s.days, w.days);
            EXPECT_EQ(s.total.questions, w.total.questions);
            EXPECT_EQ(s.total.rightWithHelp, w.total.rightWithHelp);
            EXPECT_EQ(s.total.shown, w.total.shown);
            EXPECT_EQ(s.total.answers, w.total.answers);
            // Only the number of rows is compared here, not the tallies inside them.
            EXPECT_EQ(s.byDenominator.size(), w.byDenominator.size());
            EXPECT_DOUBLE_EQ(s.medianSeconds, w.medianSeconds);
            EXPECT_EQ(s.ways, w.ways);
            EXPECT_EQ(s.machines, w.machines);
            EXPECT_EQ(s.mistakes, w.mistakes);
        }
        const auto answers = answersOfFolder(folder.string(), filter, problems);
        const auto wholeAnswers = answersOf(readFolder(folder.string()).records, filter);
        // Stops the test on a difference in length, as the loop indexes both lists with the same
        // i.
        ASSERT_EQ(answers.size(), wholeAnswers.size());
        for (std::size_t i = 0; i < answers.size(); ++i) {
            EXPECT_EQ(answers[i].check, wholeAnswers[i].check);
            EXPECT_EQ(answers[i].help, wholeAnswers[i].help);
            EXPECT_EQ(answers[i].attempt, wholeAnswers[i].attempt);
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace melvora::record

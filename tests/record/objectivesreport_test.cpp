// The objectives as the report reads them from a record of known answers:
// the states, the day reached, the questions it took, the conditions, the
// states as of the days of the checks; and the lines that keep them.
#include <gtest/gtest.h>

#include "record/recordreport.h"
#include "record/storedrecord.h"

namespace melvora::record {
namespace {

using K = RecordEvent::Kind;
using S = ObjectiveState;

// Builds one pupil's record in the order of the calls. The counter is shared by all days and never
// reset, so times keep rising as long as the days are given in order.
struct Lesson {
    std::vector<StoredRecord> records;
    int minute = 0;
    // The day also decides the conditions: from 2026-03-03 on, the voice is on and the pace is
    // 1500 ms; before that, both are off. Tests choose their days to get mixed conditions.
    void add(const std::string& day, K kind, int exercise, int operation, const std::string& asked = "",
             const std::string& answer = "", bool right = false, bool taken = false) {
        StoredRecord r;
        char time[40];
        // Despite its name the counter moves the clock by one second a record: 75 gives 09:01:15.
        std::snprintf(time, sizeof time, "%sT09:%02d:%02d+01:00", day.c_str(), minute / 60, minute % 60);
        ++minute;
        r.time = time;
        r.pupil = "Bea";
        r.machine = "aula-1";
        r.session = day;
        r.event.kind = kind;
        r.event.exercise = exercise;
        r.event.operation = operation;
        r.event.asked = asked;
        r.event.answer = answer;
        r.event.right = right;
        r.event.helpTaken = taken;
        r.event.ways = ways::keyboard;
        // Comparing text orders the days correctly because year, month and day have fixed widths.
        r.event.voice = day >= "2026-03-03";
        r.event.paceMs = day >= "2026-03-03" ? 1500 : 0;
        // Through the line and back, as the report reads it.
        records.push_back(*parseLine(std::string_view(formatLine(r)).substr(0, formatLine(r).size() - 1)));
    }
    void right(const std::string& day, int exercise, int op, const std::string& asked) {
        add(day, K::Check, exercise, op, asked, asked, true);
    }
    // Adds two records under one operation. The Help record has no asked text, so the exercise and
    // operation numbers are what link it to the missed question. The answer "9/9" is wrong for
    // every fraction the tests ask.
    void wrongThenShown(const std::string& day, int exercise, int op, const std::string& asked) {
        add(day, K::Check, exercise, op, asked, "9/9", false);
        add(day, K::Help, exercise, op, "", "", false, true);
    }
};

// The reference points into the report passed in, which must outlive it. A missing objective
// throws, so the test fails instead of reading a wrong entry.
const ObjectiveReport& objective(const PupilReport& r, int exercise, int which) {
    for (const ObjectiveReport& o : r.objectives)
        if (o.objective == Objective{exercise, which}) return o;
    throw std::runtime_error("no objective");
}

// Questions of different denominators are mixed on purpose: the missed 3/5 falls between the
// thirds and must not break their run of three.
TEST(ObjectivesReport, StatesFromAKnownLesson) {
    Lesson l;
    const std::string d1 = "2026-03-02", d2 = "2026-03-03";
    l.add(d1, K::Opened, 2, 1);
    l.right(d1, 2, 1, "1/3");
    l.right(d1, 2, 2, "2/3");
    l.wrongThenShown(d1, 2, 3, "3/5");
    l.right(d1, 2, 4, "1/3");  // the third in a row of thirds: reached that day
    l.add(d1, K::Closed, 2, 4);
    l.add(d2, K::Opened, 2, 1);
    for (int op = 1; op <= 10; ++op) l.wrongThenShown(d2, 2, op, "4/7");  // ten missed sevenths
    l.wrongThenShown(d2, 2, 11, "1/3");                                   // a reached third missed
    l.right(d2, 2, 12, "1/5");
    l.add(d2, K::Closed, 2, 12);
    l.add(d2, K::Opened, 1, 1);
    l.right(d2, 1, 1, "3/4");
    l.add(d2, K::Closed, 1, 1);

    // The third argument lists the days for asOf, which holds one state for each, in that order.
    // The first day comes before any record, so all is still NotTried there.
    const auto reports = reportsOf(l.records, {}, {"2026-03-01", d1, d2});
    ASSERT_EQ(reports.size(), 1u);
    const PupilReport& r = reports[0];
    ASSERT_EQ(r.objectives.size(), 11u);
    const ObjectiveReport& thirds = objective(r, 2, 3);
    EXPECT_EQ(thirds.progress.state, S::InProgress);  // reached on the 2nd, missed on the 3rd
    EXPECT_EQ(thirds.asOf, (std::vector<S>{S::NotTried, S::Reached, S::InProgress}));
    // Three thirds on the first day and one on the second.
    EXPECT_EQ(thirds.progress.questions, 4);
    const ObjectiveReport& fifths = objective(r, 2, 5);
    EXPECT_EQ(fifths.progress.state, S::InProgress);
    EXPECT_EQ(fifths.progress.questions, 2);
    EXPECT_EQ(fifths.helpTaken, 1);
    const ObjectiveReport& sevenths = objective(r, 2, 7);
    EXPECT_EQ(sevenths.progress.state, S::NeedsHelp);
    EXPECT_EQ(sevenths.asOf, (std::vector<S>{S::NotTried, S::NotTried, S::NeedsHelp}));
    // All ten sevenths fall on the second day, so the voice needs no count. The fifths have one
    // question on each day, hence "1 domanda su 2".
    EXPECT_EQ(conditionsText(sevenths),
              "tastiera; risposta mostrata 10 volte; con la voce; scansione ogni 1,5 s");
    EXPECT_EQ(conditionsText(fifths),
              "tastiera; risposta mostrata 1 volta; con la voce in 1 domanda su 2; scansione ogni 1,5 s");
    EXPECT_EQ(objective(r, 1, 3).progress.state, S::InProgress);
    EXPECT_EQ(objective(r, 1, 1).progress.state, S::NotTried);
    EXPECT_EQ(objective(r, 2, 9).progress.state, S::NotTried);
}

// The first question is missed, so the third right one in a row is question 4, on 2026-03-04. The
// fifth, a day later, raises the total but moves neither the day nor the questions it took.
TEST(ObjectivesReport, ReachedWithTheDayAndTheQuestionsItTook) {
    Lesson l;
    l.add("2026-03-02", K::Opened, 2, 1);
    l.wrongThenShown("2026-03-02", 2, 1, "1/2");
    l.right("2026-03-02", 2, 2, "1/2");
    l.right("2026-03-04", 2, 3, "1/2");
    l.right("2026-03-04", 2, 4, "1/2");
    l.right("2026-03-05", 2, 5, "1/2");
    const auto reports = reportsOf(l.records, {});
    const ObjectiveReport& halves = objective(reports.at(0), 2, 2);
    EXPECT_EQ(halves.progress.state, S::Reached);
    EXPECT_EQ(halves.progress.reachedOn, "2026-03-04");
    EXPECT_EQ(halves.progress.questionsToReach, 4);
    EXPECT_EQ(halves.progress.questions, 5);
    // The voice was on for the three questions from 2026-03-04 on, out of five.
    EXPECT_EQ(conditionsText(halves),
              "tastiera; risposta mostrata 1 volta; con la voce in 3 domande su 5; scansione ogni 1,5 s");
}

// A line written before the layout, the voice and the pace were kept reads
// as it did, with none of them; a line with them gives them back.
TEST(ObjectivesReport, OldLinesStayReadable) {
    // Layout, voice and pace get values other than their defaults, so losing one of them on the
    // way through the line would show.
    StoredRecord r;
    r.time = "2026-03-02T09:15:04+01:00";
    r.pupil = "Bea";
    r.machine = "aula-1";
    r.session = "s";
    r.event.kind = K::Check;
    r.event.exercise = 1;
    r.event.operation = 2;
    r.event.asked = "3/4";
    r.event.answer = "1/4";
    r.event.seconds = 4.5;
    r.event.layout = 3;
    r.event.voice = true;
    r.event.paceMs = 2000;
    const std::string line = formatLine(r);
    // formatLine ends the line with a line feed, which parseLine is not given.
    EXPECT_EQ(parseLine(std::string_view(line).substr(0, line.size() - 1)), r);
    // The same line as the program wrote it before: 17 fields.
    std::string body = line.substr(14, line.size() - 15);
    // The body starts after "MLV1", a tab, eight checksum digits and a tab: 5 + 8 + 1 = 14
    // characters. Each pass cuts the last tab and what follows it, dropping pace, voice and layout
    // in turn.
    for (int i = 0; i < 3; ++i) body.erase(body.rfind('\t'));
    char crc[9];
    // The checksum covers the body alone and must be made anew once the body is shorter, or the
    // line would be refused for that reason.
    std::snprintf(crc, sizeof crc, "%08x", crc32(body));
    const auto old = parseLine("MLV1\t" + std::string(crc) + "\t" + body);
    ASSERT_TRUE(old);
    StoredRecord expected = r;
    expected.event.layout = 0;
    expected.event.voice = false;
    expected.event.paceMs = 0;
    EXPECT_EQ(*old, expected);
    // A damaged condition is a damaged line.
    std::string bad = body + "\t3\tx\t0";
    // With a matching checksum and all three fields back in place, only the "x" where the voice
    // belongs can cause the refusal.
    std::snprintf(crc, sizeof crc, "%08x", crc32(bad));
    EXPECT_FALSE(parseLine("MLV1\t" + std::string(crc) + "\t" + bad));
}

TEST(ObjectivesReport, NumbersInTheItalianWayWhateverTheLocale) {
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text the pointer refers to.
    const std::string saved = before ? before : "C";
    for (const char* locale : {"C", "it_IT.UTF-8", "en_US.UTF-8", "ps_AF.UTF-8"}) {
        // Where a locale is not installed, setlocale changes nothing and the pass runs under the
        // one set before.
        std::setlocale(LC_NUMERIC, locale);
        EXPECT_EQ(italianDecimal(5.5), "5,5") << locale;
        EXPECT_EQ(italianDecimal(12.25, 2), "12,25") << locale;
        EXPECT_EQ(italianDecimal(1500 / 1000.0), "1,5") << locale;
    }
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace melvora::record

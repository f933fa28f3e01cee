// A rename carries the answers: the reader follows the rename's own line,
// and no line of any machine is written again.
#include "record/renames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "record/recordnames.h"
#include "record/recordreport.h"
#include "record/storedrecord.h"

namespace melvora::record {
namespace {

namespace fs = std::filesystem;

// Each lookup starts from the name written in the line and follows, in time order, the renames
// made from that name at or after the line's time. "Anna" on 1 March becomes "Bruna" by the rename
// of 3 March and "Anna" again by that of 4 March.
TEST(Renames, EachLineIsReadUnderTheNameItsPupilHasNow) {
    // The rename of 5 March stands ahead of those of 3 and 4 March, but they touch other names:
    // each pupil's own chain is listed in time order.
    const Renames renames({{"2026-03-02T10:00:00+01:00", "Luca Bianchi", "Luca Bianchi Verdi"},
                           {"2026-03-05T10:00:00+01:00", "Luca Bianchi Verdi", "Luca"},
                           {"2026-03-03T10:00:00+01:00", "Anna", "Bruna"},
                           {"2026-03-04T10:00:00+01:00", "Bruna", "Anna"}});
    // A line with the very time of a rename counts as written before it. If only later renames
    // were followed, the second case would stay "Luca Bianchi".
    const struct {
        const char* pupil;
        const char* time;
        const char* now;
    } cases[] = {
        {"Luca Bianchi", "2026-03-01T09:00:00+01:00", "Luca"},          // through both renames
        {"Luca Bianchi", "2026-03-02T10:00:00+01:00", "Luca"},          // in the rename's second
        {"Luca Bianchi Verdi", "2026-03-03T09:00:00+01:00", "Luca"},    // written under the second name
        {"Luca Bianchi", "2026-03-06T09:00:00+01:00", "Luca Bianchi"},  // another pupil took the name
        {"Anna", "2026-03-01T09:00:00+01:00", "Anna"},                  // and back
        {"Bruna", "2026-03-03T12:00:00+01:00", "Anna"},
        {"Carla", "2026-03-01T09:00:00+01:00", "Carla"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(renames.nameOf(c.pupil, c.time), c.now) << c.pupil << " at " << c.time;
}

TEST(Renames, ALineChecksItselfAndIsNoAnswer) {
    // The tab inside the name must survive the round trip, or the comparison with r below fails.
    const Rename r{"2026-03-02T10:00:00+01:00", "Anna\tRossi", "Anna Rossi Verdi"};
    const std::string line = formatRename(r);
    // The parsers take a line without its last character, the line's end. The view points into
    // line, which must outlive it.
    const std::string_view bare(line.data(), line.size() - 1);
    EXPECT_EQ(parseRename(bare), r);
    EXPECT_FALSE(parseLine(bare)) << "never read as an answer";
    // A copy, since bare only views a const string. One flipped bit keeps the length as it was, so
    // the refusal has to come from what the line contains.
    std::string damaged(bare);
    damaged[20] ^= 1;
    EXPECT_FALSE(parseRename(damaged));
    EXPECT_FALSE(
        parseRename(std::string_view(formatLine({r.time, "Anna", "aula-3", "1", {}})).substr(0, 40)));
}

// "Luca Bianchi" answered on two machines, is renamed "Luca Bianchi Verdi",
// then answers again: one report page under the new name holds everything,
// and the other machines' files are as they were.
TEST(Renames, OneReportPageUnderTheNewNameHoldsEveryAnswer) {
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/melvora-renames-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const fs::path folder = name;
    // op is also the last digit of the seconds, so it must stay between 0 and 9: 4 gives 09:00:04,
    // while 10 would give the malformed 09:00:010.
    const auto answer = [](const std::string& pupil, const std::string& machine, int op) {
        RecordEvent e;
        e.kind = RecordEvent::Kind::Check;
        e.exercise = 1;
        e.operation = op;
        e.asked = "1/4";
        e.answer = "1/4";
        e.parts = 4;
        e.coloured = 1;
        e.right = true;
        e.seconds = 3.5;
        return formatLine({"2026-03-02T09:00:0" + std::to_string(op) + "+01:00", pupil, machine, "1.2", e});
    };
    const fs::path one = folder / fileName("Luca Bianchi", "aula-1", "2025-26");
    const fs::path two = folder / fileName("Luca Bianchi", "aula-2", "2025-26");
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // they are read back below.
    std::ofstream(one, std::ios::binary)
        << answer("Luca Bianchi", "aula-1", 1) << answer("Luca Bianchi", "aula-1", 2);
    std::ofstream(two, std::ios::binary) << answer("Luca Bianchi", "aula-2", 3);
    const auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    // Taken after both files are written and before the rename, so that a rewritten line would
    // show in the last comparison.
    const std::string before = bytes(one) + bytes(two);
    // An empty string means the rename was kept. It comes from a third machine, so neither of the
    // files compared belongs to the machine that renames.
    EXPECT_EQ(keepRename(folder.string(), "Luca Bianchi", "Luca Bianchi Verdi", "aula-3"), "");
    std::ofstream(folder / fileName("Luca Bianchi Verdi", "aula-3", "2026-27"), std::ios::binary)
        << answer("Luca Bianchi Verdi", "aula-3", 4);
    std::vector<std::string> problems;
    const auto reports = reportsOfFolder(folder.string(), {}, problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].pupil, "Luca Bianchi Verdi");
    EXPECT_EQ(reports[0].total.answers, 4);
    // The filter goes by the name the pupil has now: three of the four lines still hold the old
    // name in their files, yet asking for the old name finds none.
    Filter onlyHim;
    onlyHim.pupil = "Luca Bianchi Verdi";
    EXPECT_EQ(answersOfFolder(folder.string(), onlyHim, problems).size(), 4u);
    onlyHim.pupil = "Luca Bianchi";
    EXPECT_TRUE(answersOfFolder(folder.string(), onlyHim, problems).empty()) << "no page under the old name";
    EXPECT_EQ(bytes(one) + bytes(two), before) << "no other machine's line written again";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace melvora::record

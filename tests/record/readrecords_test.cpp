// A record file read back: a last line without its line feed was cut while
// it was written (its answer's outcome was never shown), even when what is
// there passes its check, and is one damaged line; the lines before it are read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "record/recordreport.h"

namespace melvora::record {
namespace {

namespace fs = std::filesystem;

StoredRecord answer(int operation) {
    StoredRecord r;
    r.time = "2026-03-02T09:15:04+01:00";
    r.pupil = "Anna";
    r.machine = "aula-1";
    r.session = "s";
    r.event.kind = RecordEvent::Kind::Check;
    r.event.exercise = 2;
    r.event.operation = operation;
    r.event.asked = "1/3";
    r.event.answer = "1/3";
    r.event.right = true;
    return r;
}

TEST(ReadRecords, ALastLineWithoutItsLineFeedIsNotTakenWhole) {
    char name[] = "/tmp/melvora-read-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const fs::path file = fs::path(name) / "Anna@aula-1.registro";
    struct Case {
        const char* what;
        bool lastLineFeed;
        std::size_t read;
        std::size_t problems;
    };
    for (const Case& c :
         {Case{"every line whole", true, 2, 0}, Case{"the last without its line feed", false, 1, 1}}) {
        std::string text = formatLine(answer(1)) + formatLine(answer(2));
        if (!c.lastLineFeed) text.pop_back();  // the line's own check still holds
        std::ofstream(file, std::ios::binary) << text;
        const FolderContents got = readFile(file.string());
        EXPECT_EQ(got.records.size(), c.read) << c.what;
        ASSERT_EQ(got.problems.size(), c.problems) << c.what;
        if (c.problems > 0) {
            EXPECT_NE(got.problems[0].find("1 riga danneggiata"), std::string::npos) << c.what;
        }
        ASSERT_FALSE(got.records.empty()) << c.what;
        EXPECT_EQ(got.records[0], answer(1)) << c.what;
    }
    fs::remove_all(name);
}

}  // namespace
}  // namespace melvora::record

// The record's lines and files: every line checks itself, names make no
// paths, a line cut short harms no other, and a folder that cannot be
// written never stops the pupil and loses nothing already handed over.
#include "record/filerecord.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "record/recordreport.h"
#include "record/storedrecord.h"

namespace melvora::record {
namespace {

namespace fs = std::filesystem;

// The file the record writes now for the pupil on the machine.
std::string thisYears(const std::string& pupil, const std::string& machine) {
    return fileName(pupil, machine, schoolYearOf(isoTimeNow()));
}

StoredRecord sample(std::string pupil = "Anna", std::string asked = "3/5") {
    StoredRecord r;
    r.time = "2026-03-02T09:15:04+01:00";
    r.pupil = std::move(pupil);
    r.machine = "aula-3";
    r.session = "4242.1772439304";
    r.event.kind = RecordEvent::Kind::Check;
    r.event.exercise = 2;
    r.event.operation = 7;
    r.event.asked = std::move(asked);
    r.event.answer = "3/5";
    r.event.parts = 5;
    r.event.coloured = 3;
    r.event.right = true;
    r.event.seconds = 12.5;
    r.event.ways = ways::mouse | ways::automaticScanning;
    r.event.presses = 9;
    return r;
}

FileRecord::Setup waitFor(int ms) {
    FileRecord::Setup setup;
    setup.waitMs = ms;
    setup.stallMs = ms;
    return setup;
}

class TempFolder : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        char name[] = "/tmp/melvora-record-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST(RecordLine, NamesWithAnyCharacterComeBackWhole) {
    for (const std::string pupil : {"Anna", "Nicol\u00f2 D'Amico", "tab\there", "new\nline", "back\\slash\\t",
                                    "=SOMMA(A1)", "\xff\xfe broken UTF-8", ""}) {
        const StoredRecord r = sample(pupil);
        const std::string line = formatLine(r);
        ASSERT_EQ(line.back(), '\n');
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line for " << pupil;
        const auto back = parseLine(std::string_view(line).substr(0, line.size() - 1));
        ASSERT_TRUE(back) << pupil;
        EXPECT_EQ(*back, r) << pupil;
    }
}

// CRC-32 catches every single-bit error and every line cut short: no
// damaged line is ever read as an answer.
TEST(RecordLine, EveryFlippedBitAndEveryCutIsCaught) {
    const std::string line = formatLine(sample());
    const std::string body = line.substr(0, line.size() - 1);
    for (std::size_t at = 0; at < body.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = body;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
            EXPECT_FALSE(parseLine(damaged)) << "byte " << at << " bit " << bit;
        }
        EXPECT_FALSE(parseLine(body.substr(0, at))) << "cut at " << at;
    }
}

// Seconds that are no time at all make a damaged line, even with a right
// check: a forged line cannot turn the report's median into "nan".
TEST(RecordLine, SecondsThatAreNoTimeMakeADamagedLine) {
    const std::string good = formatLine(sample());
    ASSERT_NE(good.find("\t12.5\t"), std::string::npos);
    for (const char* bad : {"nan", "-nan", "inf", "-inf", "infinity", "-0.5", "-12.5", "1e999"}) {
        std::string body = good.substr(14, good.size() - 15);  // the fields, after the tag and the check
        body.replace(body.find("\t12.5\t"), 6, std::string("\t") + bad + "\t");
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", crc32(body));
        EXPECT_FALSE(parseLine("MLV1\t" + std::string(crc) + "\t" + body)) << bad;
    }
    for (const char* fine : {"0", "0.0", "3600.5"}) {
        std::string body = good.substr(14, good.size() - 15);
        body.replace(body.find("\t12.5\t"), 6, std::string("\t") + fine + "\t");
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", crc32(body));
        EXPECT_TRUE(parseLine("MLV1\t" + std::string(crc) + "\t" + body)) << fine;
    }
}

// The line of `sample()` with its seconds written as `seconds`, checked.
std::string lineWithSeconds(const std::string& seconds) {
    const std::string good = formatLine(sample());
    std::string body = good.substr(14, good.size() - 15);  // the fields, after the tag and the check
    body.replace(body.find("\t12.5\t"), 6, "\t" + seconds + "\t");
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", crc32(body));
    return "MLV1\t" + std::string(crc) + "\t" + body;
}

// The desktop's language for numbers, for as long as it lives; the test is
// skipped on a machine without the Italian locale.
class NumbersIn {
public:
    explicit NumbersIn(const char* locale) : before_(std::setlocale(LC_NUMERIC, nullptr)) {
        ok_ = std::setlocale(LC_NUMERIC, locale) != nullptr;
    }
    ~NumbersIn() { std::setlocale(LC_NUMERIC, before_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string before_;
    bool ok_ = false;
};

// A line is a file format: on an Italian desktop it is written byte for byte
// as anywhere else, and read back, by the lesson's own writer too.
TEST_F(TempFolder, LinesAreTheSameOnAnItalianDesktop) {
    const std::string plain = formatLine(sample());
    NumbersIn italian("it_IT.UTF-8");
    if (!italian.ok()) GTEST_SKIP() << "no it_IT.UTF-8 locale on this machine";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 8.25);
    ASSERT_STREQ(probe, "8,2") << "the locale writes numbers with a comma";
    EXPECT_EQ(formatLine(sample()), plain);
    {
        FileRecord record(folder.string(), "Anna", "aula-3", nullptr, waitFor(5000));
        for (const double seconds : {8.3, 0.0, 12.5, 3600.25}) {
            RecordEvent e = sample().event;
            e.seconds = seconds;
            record.keep(e);
        }
    }
    const FolderContents back = readFolder(folder.string());
    EXPECT_TRUE(back.problems.empty()) << back.problems.front();
    ASSERT_EQ(back.records.size(), 4u);
    EXPECT_DOUBLE_EQ(back.records[0].event.seconds, 8.3);
    EXPECT_DOUBLE_EQ(back.records[3].event.seconds, 3600.2);
    EXPECT_NE(read(folder / thisYears("Anna", "aula-3")).find("\t8.3\t"), std::string::npos);
}

// Lines written earlier on Italian desktops carry their seconds with a
// decimal comma: they are answers as meant. The fields are split at tabs, so
// the comma is the decimal one; any other shape is damage.
TEST(RecordLine, SecondsWithADecimalCommaAreReadAsMeant) {
    const std::pair<const char*, double> meant[] = {
        {"8,3", 8.3}, {"12,0", 12.0}, {"0,5", 0.5}, {"3600,5", 3600.5}};
    for (const auto& [text, seconds] : meant) {
        const auto r = parseLine(lineWithSeconds(text));
        ASSERT_TRUE(r) << text;
        EXPECT_DOUBLE_EQ(r->event.seconds, seconds) << text;
    }
    for (const char* bad : {"8,", ",3", "8,3,1", "1.2,3", "8 ,3", "-8,3", "1,2e3", "8;3"})
        EXPECT_FALSE(parseLine(lineWithSeconds(bad))) << bad;
}

TEST(RecordLine, TimesWithTheirOffset) {
    ::setenv("TZ", "Europe/Rome", 1);
    ::tzset();
    EXPECT_EQ(isoTime(0), "1970-01-01T01:00:00+01:00");
    EXPECT_EQ(isoTime(1782900000), "2026-07-01T12:00:00+02:00");  // summer time
    ::setenv("TZ", "America/St_Johns", 1);
    ::tzset();
    EXPECT_EQ(isoTime(0), "1969-12-31T20:30:00-03:30");
    ::unsetenv("TZ");
    ::tzset();
    for (const std::int64_t t : {std::int64_t{0}, std::int64_t{1782900000}, std::int64_t{951782400}})
        EXPECT_EQ(secondsOf(isoTime(t)), t);
    EXPECT_EQ(secondsOf("2026-03-02T09:15:04Z"), secondsOf("2026-03-02T10:15:04+01:00"));
    for (const char* bad : {"", "2026-03-02", "2026-13-02T09:15:04+01:00", "2026-03-02 09:15:04+01:00",
                            "2026-03-02T09:15:04+0100"})
        EXPECT_FALSE(secondsOf(bad)) << bad;
}

TEST(RecordFiles, NamesMakeNoPathAndNeverShareAFile) {
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Anna", "aula-3"},
        {"../../etc/passwd", "x"},
        {"a/b", "c"},
        {"a_b", "c"},
        {".", "."},
        {"..", ".."},
        {"", ""},
        {"a@b", "c"},
        {"a", "b@c"},
        {"tab\tnew\nline\x01", "m"},
        {"Nicol\u00f2", "m"},
        {"Nicolo", "m"},
        {"\xc0\xaf", "m"},
        {"%2F", "m"},
        {std::string(300, 'x'), "m"},
    };
    std::set<std::string> seen;
    for (const auto& [pupil, machine] : names) {
        const std::string f = fileName(pupil, machine);
        EXPECT_EQ(f.find('/'), std::string::npos) << f;
        EXPECT_NE(f.front(), '.') << f;
        EXPECT_LE(f.size(), 200u) << f;
        for (unsigned char c : f) EXPECT_GE(c, 0x20) << f;
        EXPECT_TRUE(f.ends_with(".registro")) << f;
        seen.insert(f);
    }
    EXPECT_EQ(seen.size(), names.size()) << "two names share a file";
    EXPECT_TRUE(fileName("Nicol\u00f2 Rossi", "aula3").starts_with("Nicol\u00f2%20Rossi~"));
}

// The school year runs from 1 September to 31 August; a file of the newer
// layout names its year, one of the older layout none.
TEST(RecordFiles, SchoolYears) {
    const std::pair<const char*, const char*> days[] = {
        {"2026-08-31", "2025-26"}, {"2026-09-01", "2026-27"}, {"2027-01-04T09:00:00+01:00", "2026-27"},
        {"1999-12-31", "1999-00"}, {"2026-13-01", ""},        {"oggi", ""}};
    for (const auto& [day, year] : days) EXPECT_EQ(schoolYearOf(day), year) << day;
    const std::pair<const char*, const char*> typed[] = {
        {"2025/26", "2025-26"}, {"2025-26", "2025-26"}, {"2025/2026", "2025-26"}, {"2025/27", ""},
        {"2025", ""},           {"25/26", ""},          {"2025/26/27", ""}};
    for (const auto& [text, year] : typed) EXPECT_EQ(schoolYearTyped(text), year) << text;
    EXPECT_EQ(schoolYearShown("2025-26"), "2025/26");
    EXPECT_EQ(schoolYearOfFile(fileName("Anna Rossi", "aula.3", "2025-26")), "2025-26");
    EXPECT_EQ(schoolYearOfFile(fileName("Anna Rossi", "aula.3")), "");
    EXPECT_EQ(schoolYearOfFile("Anna%20Rossi@aula-3.registro"), "");
    EXPECT_TRUE(fileIsOf(fileName("Anna", "aula-3", "2025-26"), "Anna"));
    EXPECT_FALSE(fileIsOf(fileName("Anna", "aula-3", "2025-26"), "Ann"));
    EXPECT_FALSE(fileIsOf(fileName("Anna Maria", "aula-3"), "Anna"));
}

// A lesson across the night to 1 September: each line goes to the file of
// its own school year, so that erasing the year before never takes a line
// of the new one.
TEST_F(TempFolder, EachLineGoesToItsSchoolYearsFile) {
    {
        FileRecord record(folder.string(), "Anna", "aula-3", nullptr, waitFor(5000));
        for (const char* time : {"2026-08-31T23:59:58+02:00", "2026-09-01T00:00:01+02:00"}) {
            StoredRecord r = sample();
            r.time = time;
            ASSERT_TRUE(record.keepLine(formatLine(r)));
        }
        EXPECT_EQ(fs::path(record.path()).filename(), fileName("Anna", "aula-3", "2026-27"));
    }
    EXPECT_EQ(readFile((folder / fileName("Anna", "aula-3", "2025-26")).string()).records.size(), 1u);
    const FolderContents later = readFile((folder / fileName("Anna", "aula-3", "2026-27")).string());
    ASSERT_EQ(later.records.size(), 1u);
    EXPECT_EQ(later.records[0].day(), "2026-09-01");
}

TEST(RecordFiles, DefaultFolderFollowsTheDataHome) {
    EXPECT_EQ(defaultFolder("/data", "/home/anna"), "/data/melvora");
    EXPECT_EQ(defaultFolder(nullptr, "/home/anna"), "/home/anna/.local/share/melvora");
    EXPECT_EQ(defaultFolder("relative", "/home/anna"), "/home/anna/.local/share/melvora");
}

TEST_F(TempFolder, KeptLinesAreReadBackInOrder) {
    std::string path;
    {
        FileRecord record(folder / "new" / "folder", "Anna", "aula-3", nullptr, waitFor(5000));
        path = record.path();
        RecordEvent e;
        for (int i = 1; i <= 50; ++i) {
            e.operation = i;
            record.keep(e);
        }
        EXPECT_EQ(record.waiting(), 0u);
    }
    const FolderContents c = readFolder((folder / "new" / "folder").string());
    EXPECT_TRUE(c.problems.empty());
    ASSERT_EQ(c.records.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(c.records[static_cast<std::size_t>(i)].event.operation, i + 1);
        EXPECT_EQ(c.records[static_cast<std::size_t>(i)].pupil, "Anna");
        EXPECT_EQ(c.records[static_cast<std::size_t>(i)].session, c.records[0].session);
    }
}

// A file that ends inside a line (the program killed mid-write, the power
// gone) keeps every whole line; the next line written stays whole, and the
// reader skips the one cut short and says so.
TEST_F(TempFolder, LineCutShortHarmsNoOther) {
    const fs::path path = folder / fileName("Anna", "aula-3", "2025-26");  // the year of sample()
    const std::string whole = formatLine(sample());
    {
        std::ofstream out(path, std::ios::binary);
        out << whole << whole.substr(0, 40);
    }
    {
        FileRecord record(folder.string(), "Anna", "aula-3", nullptr);
        ASSERT_TRUE(record.keepLine(formatLine(sample("Anna", "1/4"))));
    }
    const FolderContents c = readFolder(folder.string());
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_EQ(c.records[0].event.asked, "3/5");
    EXPECT_EQ(c.records[1].event.asked, "1/4");
    ASSERT_EQ(c.problems.size(), 1u);
    EXPECT_NE(c.problems[0].find("1 riga danneggiata"), std::string::npos) << c.problems[0];
}

TEST_F(TempFolder, DamagedAndForeignFilesDoNotStopTheReader) {
    const std::string whole = formatLine(sample());
    {
        std::ofstream out(folder / "a@m.registro", std::ios::binary);
        out << whole << "garbage\n" << std::string(1000, '\0') << "\n" << whole;
    }
    { std::ofstream(folder / "notes.txt") << "not a record\n"; }
    fs::create_directory(folder / "b@m.registro");  // not a file at all
    const FolderContents c = readFolder(folder.string());
    EXPECT_EQ(c.records.size(), 2u);
    EXPECT_EQ(c.problems.size(), 2u) << ::testing::PrintToString(c.problems);
    EXPECT_FALSE(readFolder((folder / "missing").string()).problems.empty());
}

// A folder that cannot be made: the pupil goes on at once, the problem is
// told once, and the lines handed over are written as soon as the folder
// can be, in their order.
TEST_F(TempFolder, UnwritableFolderTellsOnceAndLosesNothing) {
    const fs::path blocker = folder / "blocker";
    { std::ofstream(blocker) << "a file where the folder should be"; }
    std::atomic<int> told = 0;
    std::string text;
    {
        FileRecord record((blocker / "registro").string(), "Anna", "aula-3",
                          [&](const std::string& t) {
                              text = t;
                              ++told;
                          },
                          waitFor(2000));
        RecordEvent e;
        for (int i = 1; i <= 5; ++i) {
            e.operation = i;
            record.keep(e);
        }
        EXPECT_EQ(told, 1);
        EXPECT_NE(text.find("Registro"), std::string::npos);
        EXPECT_EQ(record.waiting(), 5u);
        fs::remove(blocker);
        e.operation = 6;
        record.keep(e);
        EXPECT_EQ(record.waiting(), 0u);
        // Once all is written, the bar says so.
        while (told < 2) std::this_thread::yield();
        EXPECT_NE(text.find("tutte le risposte sono salvate"), std::string::npos) << text;
    }
    const FolderContents c = readFolder((blocker / "registro").string());
    ASSERT_EQ(c.records.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c.records[static_cast<std::size_t>(i)].event.operation, i + 1);
}

// A disk that stops answering (here a pipe nobody reads, which takes lines
// until it is full): the pupil goes on, the problem is told once, and what
// waited reaches the disk, in order, once it answers again.
TEST_F(TempFolder, DiskThatStopsAnsweringLosesNothing) {
    const fs::path path = folder / thisYears("Anna", "aula-3");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::atomic<int> told = 0;
    std::string text;
    auto record = std::make_unique<FileRecord>(
        folder.string(), "Anna", "aula-3",
        [&](const std::string& t) {
            text = t;
            ++told;
        },
        waitFor(100));
    const int lines = 2000;  // far more than a pipe holds
    RecordEvent e;
    for (int i = 1; i <= lines; ++i) {
        e.operation = i;
        record->keep(e);
    }
    while (told < 1) std::this_thread::yield();
    EXPECT_NE(text.find("non risponde"), std::string::npos) << text;
    EXPECT_GT(record->waiting(), 0u) << "the pipe filled up";
    // The disk answers again: what the pipe holds is read, and the writer
    // goes on to the end.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string got;
    std::vector<int> operations;
    while (static_cast<int>(operations.size()) < lines) {
        char buf[65536];
        const ssize_t n = ::read(reader, buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = got.find('\n')) != std::string::npos) {
            const auto r = parseLine(std::string_view(got).substr(0, end));
            ASSERT_TRUE(r);
            operations.push_back(r->event.operation);
            got.erase(0, end + 1);
        }
        if (n <= 0) std::this_thread::yield();
    }
    ::close(reader);
    record.reset();
    for (int i = 0; i < lines; ++i) ASSERT_EQ(operations[static_cast<std::size_t>(i)], i + 1);
}

// The program ends while the disk does not answer: the end is not held up
// for ever, and the writer left behind still writes what waited once the
// disk answers again.
TEST_F(TempFolder, DiskThatDoesNotAnswerDoesNotHoldUpTheEnd) {
    const fs::path path = folder / thisYears("Anna", "aula-3");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    auto record = std::make_unique<FileRecord>(folder.string(), "Anna", "aula-3", nullptr, waitFor(10));
    RecordEvent e;
    for (int i = 1; i <= 2000; ++i) {
        e.operation = i;
        record->keep(e);
    }
    ASSERT_GT(record->waiting(), 0u);
    record.reset();  // returns, with the writer stuck on the full pipe
    const int reader = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    std::string got;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(reader, buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
    ::close(reader);  // the writer closed its end: it has written everything and ended
    std::size_t lines = 0;
    for (std::size_t at = 0, end; (end = got.find('\n', at)) != std::string::npos; at = end + 1) {
        const auto r = parseLine(std::string_view(got).substr(at, end - at));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->event.operation, static_cast<int>(++lines));
    }
    EXPECT_EQ(lines, 2000u);
}

}  // namespace
}  // namespace melvora::record

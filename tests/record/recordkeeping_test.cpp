// The record loses no answer without a word: a folder removed, replaced or
// moved, a file deleted, a share that stops answering or goes for good; each
// line is flushed to the disk, a line cut short is never glued to the next,
// and the files are the owner's and the group's only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "fakefiles.h"
#include "record/filerecord.h"
#include "common/foldermodes.h"
#include "record/recordreport.h"
#include "record/storedrecord.h"

namespace melvora::record {
namespace {

namespace fs = std::filesystem;

// The file the record writes now for the pupil on the machine.
std::string thisYears(const std::string& pupil, const std::string& machine) {
    return fileName(pupil, machine, schoolYearOf(isoTimeNow()));
}

// What the record told, in order, as the bottom bar would show it.
struct Told {
    std::mutex mutex;
    std::vector<std::string> texts;
    FileRecord::Status status() {
        return [this](const std::string& t) {
            std::lock_guard lock(mutex);
            texts.push_back(t);
        };
    }
    std::vector<std::string> all() {
        std::lock_guard lock(mutex);
        return texts;
    }
    std::string last() {
        auto t = all();
        return t.empty() ? std::string() : t.back();
    }
};

// Waits for what the record's own threads do, as long as it takes.
void waitUntil(const std::function<bool()>& done) {
    while (!done()) std::this_thread::yield();
}

class Keeping : public ::testing::Test {
protected:
    fs::path root;
    fs::path folder;  // the class's folder, inside root
    fs::path waiting;
    void SetUp() override {
        char name[] = "/tmp/melvora-keeping-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        folder = root / "classe" / "registro";
        waiting = root / "locale" / "in-attesa";
    }
    void TearDown() override { fs::remove_all(root); }

    FileRecord::Setup setup(FileLayer* files = nullptr) {
        FileRecord::Setup s;
        s.waitMs = 2000;  // a local disk: each line is waited for
        s.stallMs = 2000;
        s.retryMs = 20;
        s.closingMs = 3000;
        s.waitingFolder = waiting.string();
        s.files = files;
        return s;
    }
    static void keepOperations(FileRecord& r, int from, int to) {
        RecordEvent e;
        for (int i = from; i <= to; ++i) {
            e.operation = i;
            r.keep(e);
        }
    }
    // The operations of every answer read back from the folder, in order.
    std::vector<int> operations(const fs::path& where) {
        std::vector<int> ops;
        for (const StoredRecord& r : readFolder(where.string()).records) ops.push_back(r.event.operation);
        return ops;
    }
    static std::vector<int> upTo(int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i) v.push_back(i);
        return v;
    }
};

// What a teacher or a technician does to the folder during a lesson: the
// answers before and after are all in the file at its name, each once, in
// order, and nothing is left waiting.
TEST_F(Keeping, FolderOrFileTakenAwayDuringTheLessonLosesNoAnswer) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder, const fs::path& file, const fs::path& root)> act;
    };
    const std::vector<Case> cases = {
        {"the folder removed",
         [](const fs::path& f, const fs::path&, const fs::path&) { fs::remove_all(f); }},
        {"the folder removed and made again",
         [](const fs::path& f, const fs::path&, const fs::path&) {
             fs::remove_all(f);
             fs::create_directory(f);
         }},
        {"only the pupil's file deleted",
         [](const fs::path&, const fs::path& p, const fs::path&) { fs::remove(p); }},
        {"the folder moved away",
         [](const fs::path& f, const fs::path&, const fs::path& r) { fs::rename(f, r / "spostata"); }},
        {"the folder restored from an older copy",
         [](const fs::path& f, const fs::path& p, const fs::path& r) {
             // The copy holds the first two answers only.
             std::ifstream in(p);
             std::string l1, l2;
             std::getline(in, l1);
             std::getline(in, l2);
             in.close();
             fs::rename(f, r / "vecchia");
             fs::create_directory(f);
             std::ofstream(p) << l1 << '\n' << l2 << '\n';
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        Told told;
        {
            FileRecord record(folder.string(), "Anna", "aula-3", told.status(), setup());
            keepOperations(record, 1, 17);
            c.act(folder, record.path(), root);
            keepOperations(record, 18, 34);
            EXPECT_EQ(record.waiting(), 0u);
        }
        EXPECT_EQ(operations(folder), upTo(34));
        EXPECT_TRUE(readFolder(folder.string()).problems.empty());
        EXPECT_TRUE(told.all().empty()) << told.last();  // nothing waited: nothing to tell
    }
}

// The folder's parent is gone too (a share not mounted): the answers wait,
// the bar says so once, and once the folder can be made again every one is
// written, without another answer, and the bar says that too.
TEST_F(Keeping, FolderThatCannotBeMadeAgainKeepsAnswersUntilItCan) {
    Told told;
    FileRecord record(folder.string(), "Anna", "aula-3", told.status(), setup());
    keepOperations(record, 1, 5);
    fs::remove_all(root / "classe");
    keepOperations(record, 6, 10);
    EXPECT_EQ(record.waiting(), 10u) << "the answers of the file that is gone and those after";
    ASSERT_EQ(told.all().size(), 1u);
    EXPECT_NE(told.last().find("le risposte restano in memoria"), std::string::npos) << told.last();
    EXPECT_NE(told.last().find("c'\u00e8 pi\u00f9"), std::string::npos) << told.last();
    fs::create_directory(root / "classe");
    waitUntil([&] { return record.waiting() == 0; });
    waitUntil([&] { return told.all().size() == 2; });
    EXPECT_EQ(told.last(), "Registro: tutte le risposte sono salvate in " + folder.string() + ".");
    EXPECT_EQ(operations(folder), upTo(10));
}

// A share that stops answering: the window waits once, at most its wait,
// then no more until the share has caught up; the bar says the folder does
// not answer, in words, and that all is saved once it answers again.
TEST_F(Keeping, ShareThatStopsAnsweringIsWaitedForOnceAndCatchesUp) {
    FakeFiles files;
    Told told;
    FileRecord::Setup s = setup(&files);
    s.waitMs = 16;
    s.stallMs = 50;
    FileRecord record(folder.string(), "Anna", "aula-3", told.status(), s);
    keepOperations(record, 1, 3);
    files.freeze((root / "classe").string());
    RecordEvent e;
    e.operation = 4;
    EXPECT_FALSE(record.keepLine(formatLine({isoTimeNow(), "Anna", "aula-3", "s", e})));
    EXPECT_TRUE(record.stalled()) << "the next answers would wait for the frozen share again";
    waitUntil([&] { return !told.all().empty(); });
    EXPECT_NE(told.last().find("non risponde"), std::string::npos) << told.last();
    EXPECT_EQ(told.last().find("errore"), std::string::npos) << told.last();
    for (int i = 5; i <= 9; ++i) {
        e.operation = i;
        EXPECT_FALSE(record.keepLine(formatLine({isoTimeNow(), "Anna", "aula-3", "s", e})));
    }
    EXPECT_EQ(record.waiting(), 6u);
    files.thaw();
    waitUntil([&] { return record.waiting() == 0; });
    waitUntil([&] { return told.all().size() == 2; });
    EXPECT_NE(told.last().find("tutte le risposte sono salvate"), std::string::npos);
    EXPECT_FALSE(record.stalled());
    EXPECT_EQ(operations(folder), upTo(9));
}

// The operations of the lines in the waiting folder, in any order, and
// whether each file there holds records only.
std::multiset<int> waitingOperations(const fs::path& waiting) {
    std::multiset<int> ops;
    if (!fs::exists(waiting)) return ops;
    for (const auto& entry : fs::recursive_directory_iterator(waiting))
        if (entry.is_regular_file())
            for (const StoredRecord& r : readFile(entry.path().string()).records)
                ops.insert(r.event.operation);
    return ops;
}

// While the class folder does not answer, every answer the pupil saw judged
// is already on this computer's disk as keep returns: a kill or a power cut
// at that moment loses none. Once the folder answers, each reaches it once,
// and this computer's copy goes.
TEST_F(Keeping, EveryAnswerShownInAStallIsOnThisComputersDisk) {
    static FakeFiles files;  // outlives the writer, were it left behind
    Told told;
    FileRecord::Setup s = setup(&files);
    s.waitMs = 16;
    s.stallMs = 50;
    {
        FileRecord record(folder.string(), "Anna", "aula-3", told.status(), s);
        keepOperations(record, 1, 4);
        files.freeze((root / "classe").string());
        std::multiset<int> shown;
        RecordEvent e;
        for (int i = 5; i <= 16; ++i) {
            e.operation = i;
            EXPECT_FALSE(record.keepLine(formatLine({isoTimeNow(), "Anna", "aula-3", "s", e})));
            shown.insert(i);
            EXPECT_EQ(waitingOperations(waiting), shown) << "after answer " << i;
        }
        EXPECT_EQ(operations(folder), upTo(4));
        files.thaw();
        waitUntil([&] { return record.waiting() == 0 && waitingOperations(waiting).empty(); });
        EXPECT_EQ(operations(folder), upTo(16));
    }
    // The next start finds nothing to carry, and nothing is there twice.
    Told again;
    { FileRecord next(folder.string(), "Anna", "aula-3", again.status(), setup()); }
    for (const std::string& t : again.all()) EXPECT_EQ(t.find("in attesa"), std::string::npos) << t;
    EXPECT_EQ(operations(folder), upTo(16));
}

// What a kill in a stall leaves: the class folder with some answers, perhaps
// one more taken as the kill came, and this computer's copy of all the
// others. The next start carries each missing one once.
TEST_F(Keeping, AKillInAStallIsMadeWholeAtTheNextStart) {
    fs::create_directories(folder);
    fs::create_directories(waiting);
    std::vector<std::string> lines;
    RecordEvent e;
    for (int i = 1; i <= 16; ++i) {
        e.operation = i;
        lines.push_back(formatLine({"2026-03-02T09:15:04+01:00", "Anna", "aula-3", "killed", e}));
    }
    const auto write = [](const fs::path& p, std::size_t from, std::size_t to,
                          const std::vector<std::string>& l) {
        std::ofstream out(p, std::ios::binary | std::ios::app);
        for (std::size_t i = from; i < to; ++i) out << l[i];
    };
    // 9 taken by the folder, the 9th as the kill came, by a version of the
    // program that wrote one file for every year.
    const fs::path classFile = folder / fileName("Anna", "aula-3");
    write(classFile, 0, 9, lines);
    // This computer's copy of the answers from the 8th on: the first of them
    // were being carried when the kill came (under their name in transit),
    // the later ones copied again as they waited.
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", crc32(folder.string()));
    const fs::path mine = waiting / hash;  // the class's own among the waiting folders
    fs::create_directories(mine);
    Told told;
    write(mine / (fileName("Anna", "aula-3") + ".1.2.invio.registro"), 7, 11, lines);
    write(mine / fileName("Anna", "aula-3"), 10, 16, lines);
    { FileRecord next(folder.string(), "Anna", "aula-3", told.status(), setup()); }
    std::vector<int> ops = operations(folder);  // two files: the older layout's, this year's
    std::sort(ops.begin(), ops.end());
    EXPECT_EQ(ops, upTo(16));
    EXPECT_TRUE(waitingOperations(waiting).empty());
    ASSERT_FALSE(told.all().empty());
    EXPECT_NE(told.all().front().find("7 righe rimaste in attesa"), std::string::npos) << told.all().front();
}

// The program ends while the share does not answer: the answers not written
// stay on this computer and reach the class's folder at the next start, once
// each, even those the share took after all.
TEST_F(Keeping, AnswersLeftAtTheEndReachTheFolderAtTheNextStart) {
    static FakeFiles files;  // outlives the writer left behind on the frozen share
    {
        FileRecord::Setup s = setup(&files);
        s.waitMs = 16;
        s.closingMs = 50;
        FileRecord record(folder.string(), "Anna", "aula-3", nullptr, s);
        keepOperations(record, 1, 4);
        files.freeze((root / "classe").string());
        keepOperations(record, 5, 11);
    }
    // The left-behind writer's share goes for good: its calls fail.
    files.thaw(EIO);
    waitUntil([&] { return files.inside() == 0; });
    EXPECT_EQ(operations(folder), upTo(4));
    EXPECT_FALSE(fs::is_empty(waiting));
    files.thaw();
    Told told;
    {
        FileRecord next(folder.string(), "Bruno", "aula-3", told.status(), setup());
        waitUntil([&] { return !told.all().empty(); });
        EXPECT_NE(told.last().find("7 righe rimaste in attesa"), std::string::npos) << told.last();
    }
    EXPECT_EQ(operations(folder), upTo(11));
    for (const auto& entry : fs::recursive_directory_iterator(waiting))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path() << " was carried and is gone";
    // A second start carries nothing again.
    Told again;
    { FileRecord third(folder.string(), "Carla", "aula-3", again.status(), setup()); }
    EXPECT_TRUE(again.all().empty());
    EXPECT_EQ(operations(folder), upTo(11));
}

// The waiting folder is this computer's, but what lies there is carried only
// if it is a whole record: a line damaged or cut short, or a file that holds
// no record, never reaches the class folder.
TEST_F(Keeping, OnlyWholeRecordsLeaveTheWaitingFolder) {
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", crc32(folder.string()));
    const fs::path mine = waiting / hash;
    fs::create_directories(mine);
    RecordEvent e;
    std::string lines;
    for (int i = 1; i <= 3; ++i) {
        e.operation = i;
        std::string line = formatLine({"2026-03-02T09:15:04+01:00", "Anna", "aula-3", "earlier", e});
        if (i == 2) line[30] ^= 0x04;  // a bit flipped on the disk
        lines += line;
    }
    e.operation = 4;
    lines +=
        formatLine({"2026-03-02T09:15:05+01:00", "Anna", "aula-3", "earlier", e}).substr(0, 40);  // cut short
    std::ofstream(mine / fileName("Anna", "aula-3"), std::ios::binary) << lines;
    std::ofstream(mine / "appunti.registro", std::ios::binary) << "nessuna riga del registro\n";
    std::ofstream(mine / "foto.png", std::ios::binary) << "\x89PNG";
    { FileRecord next(folder.string(), "Anna", "aula-3", nullptr, setup()); }
    const FolderContents back = readFolder(folder.string());
    EXPECT_TRUE(back.problems.empty()) << back.problems.front();
    EXPECT_EQ(operations(folder), (std::vector<int>{1, 3}));
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_TRUE(fileIsOf(entry.path().filename().string(), "Anna")) << entry.path() << ": no other file";
    // A file of another kind is not the record's to remove.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(mine)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        kept += text == "nessuna riga del registro\n" || text == "\x89PNG";
    }
    EXPECT_EQ(kept, 2);
}

// The lesson ends while the writer gives a file found replaced the lines it
// lacks, and the share stops answering there: every line of the lesson
// still reaches the file at the next start.
TEST_F(Keeping, LessonEndingWhileAReplacedFileIsLinkedAgainLosesNoLine) {
    static FakeFiles files;  // outlives the writer left behind on the frozen share
    const fs::path file = folder / thisYears("Anna", "aula-3");
    {
        FileRecord::Setup s = setup(&files);
        s.waitMs = 16;
        s.closingMs = 50;
        FileRecord record(folder.string(), "Anna", "aula-3", nullptr, s);
        keepOperations(record, 1, 2);
        fs::copy_file(file, root / "copia");
        keepOperations(record, 3, 5);
        fs::rename(root / "copia", file);  // restored from an earlier copy
        files.freezeOnOpen((root / "classe").string());
        keepOperations(record, 6, 6);
    }
    files.thaw(EIO);  // the left-behind writer's share goes for good
    waitUntil([&] { return files.inside() == 0; });
    files.thaw();
    { FileRecord next(folder.string(), "Anna", "aula-3", nullptr, setup()); }
    EXPECT_EQ(operations(folder), upTo(6));
}

// The file is replaced after the lesson's last line, and the share stops
// answering as the writer gives the file at the name the lines it lacks:
// the lesson's lines wait on this computer, and reach the file at the next
// start.
TEST_F(Keeping, LessonEndingAsAReplacedFileIsLinkedAgainLosesNoLine) {
    static FakeFiles files;  // outlives the writer left behind on the frozen share
    const fs::path file = folder / thisYears("Anna", "aula-3");
    {
        FileRecord::Setup s = setup(&files);
        s.closingMs = 50;
        FileRecord record(folder.string(), "Anna", "aula-3", nullptr, s);
        keepOperations(record, 1, 2);
        fs::copy_file(file, root / "copia");
        keepOperations(record, 3, 5);
        EXPECT_EQ(record.waiting(), 0u);
        fs::rename(root / "copia", file);  // restored from an earlier copy as the lesson ends
        files.freezeOnOpen((root / "classe").string());
    }
    files.thaw(EIO);
    waitUntil([&] { return files.inside() == 0; });
    files.thaw();
    { FileRecord next(folder.string(), "Anna", "aula-3", nullptr, setup()); }
    EXPECT_EQ(operations(folder), upTo(5));
}

// The file is replaced while the lesson's last line is written: the line
// went to a file no name leads to, and the file at the name gets it, with
// every other line it lacks, before the lesson ends.
TEST_F(Keeping, FileReplacedWhileTheLastLineIsWrittenLosesNoLine) {
    FakeFiles files;
    const fs::path file = folder / thisYears("Anna", "aula-3");
    {
        FileRecord record(folder.string(), "Anna", "aula-3", nullptr, setup(&files));
        keepOperations(record, 1, 2);
        fs::copy_file(file, root / "copia");
        keepOperations(record, 3, 4);
        files.afterNextWrite([&] { fs::rename(root / "copia", file); });
        keepOperations(record, 5, 5);
    }
    EXPECT_EQ(operations(folder), upTo(5));
    EXPECT_TRUE(waitingOperations(waiting).empty());
}

// Every line is flushed to the disk before keep returns with it.
TEST_F(Keeping, EachLineIsFlushedBeforeItCounts) {
    FakeFiles files;
    FileRecord record(folder.string(), "Anna", "aula-3", nullptr, setup(&files));
    RecordEvent e;
    for (int i = 1; i <= 20; ++i) {
        e.operation = i;
        const int before = files.syncs;
        ASSERT_TRUE(record.keepLine(formatLine({isoTimeNow(), "Anna", "aula-3", "s", e})));
        EXPECT_GT(files.syncs, before) << "line " << i << " counted before it was on the disk";
    }
}

// A write cut short leaves a fragment; the line written again starts on a
// line of its own, so that it reads back whole and the fragment alone is
// counted as damaged.
TEST_F(Keeping, LineWrittenAgainIsNeverGluedToTheFragmentBeforeIt) {
    FakeFiles files;
    {
        FileRecord record(folder.string(), "Anna", "aula-3", nullptr, setup(&files));
        keepOperations(record, 1, 2);
        files.cutNextWrite(30);
        keepOperations(record, 3, 6);
        EXPECT_EQ(record.waiting(), 0u);
    }
    const FolderContents c = readFolder(folder.string());
    EXPECT_EQ(operations(folder), upTo(6));
    ASSERT_EQ(c.problems.size(), 1u);
    EXPECT_NE(c.problems[0].find("1 riga danneggiata"), std::string::npos) << c.problems[0];
}

// The pupil's answers are the owner's and the group's: nobody else on the
// machine or on the share reads them, whatever the usual umask.
TEST_F(Keeping, FilesAndFoldersAreTheOwnersAndTheGroupsOnly) {
    const mode_t old = ::umask(022);
    std::string path;
    {
        FileRecord record(folder.string(), "Anna", "aula-3", nullptr, setup());
        keepOperations(record, 1, 1);
        path = record.path();
    }
    ::umask(old);
    const auto mode = [](const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(path), 0640u);
    EXPECT_EQ(mode(folder), 0750u);
    EXPECT_EQ(mode(folder.parent_path()), 0750u);
}

// A class folder kept by its group (setgid): every folder made there is
// the group's to write in, and every file too, whatever the umask; this
// computer's waiting copies stay the owner's and the group's to read.
TEST_F(Keeping, InAGroupsFolderEveryTeacherOfTheGroupWrites) {
    const fs::path group = root / "classe";
    fs::create_directories(group);
    ASSERT_EQ(::chmod(group.c_str(), 02770), 0);
    const auto mode = [](const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 07777;
    };
    for (const mode_t umask : {022, 077}) {
        fs::remove_all(folder);
        fs::remove_all(waiting);
        const mode_t old = ::umask(umask);
        std::string path;
        static FakeFiles files;
        {
            FileRecord::Setup s = setup(&files);
            s.waitMs = 16;
            s.stallMs = 50;
            FileRecord record(folder.string(), "Anna", "aula-3", nullptr, s);
            keepOperations(record, 1, 1);
            path = record.path();
            files.freeze(group.string());
            keepOperations(record, 2, 2);  // a copy on this computer
            EXPECT_FALSE(fs::is_empty(waiting));
            for (const auto& entry : fs::recursive_directory_iterator(waiting.parent_path()))
                EXPECT_EQ(mode(entry.path()), entry.is_directory() ? 0750u : 0640u) << entry.path();
            files.thaw();
        }
        ::umask(old);
        EXPECT_EQ(mode(folder), 02770u) << "umask " << umask;
        EXPECT_EQ(mode(path), 0660u) << "umask " << umask;
        EXPECT_EQ(folderModes(group.string()).file, 0660u);
        EXPECT_EQ(folderModes(waiting.string()).file, 0640u);
    }
}

// Names alike in their first bytes, or alike once invisible characters are
// left out, never share a file, and nothing invisible reaches a file's name.
TEST(RecordNames, NamesAlikeNeverShareAFile) {
    const std::string longName(80, 'a');
    const std::vector<std::string> names = {longName + "Anna", longName + "Bruno", "Anna",
                                            "An\u200bna",      "\u200fAnna",       "Anna\u00ad",
                                            "Anna~00000000",   "Anna%7E"};
    std::set<std::string> files;
    for (const std::string& n : names) {
        const std::string f = fileName(n, "aula-3");
        files.insert(f);
        for (const char* invisible : {"\u200b", "\u200f", "\u00ad"})
            EXPECT_EQ(f.find(invisible), std::string::npos) << f;
    }
    EXPECT_EQ(files.size(), names.size());
    EXPECT_TRUE(invisibleInName(0x200B));
    EXPECT_TRUE(invisibleInName(0x202E));
    EXPECT_TRUE(invisibleInName(0xFEFF));
    EXPECT_FALSE(invisibleInName(U'\u00f2'));
    EXPECT_FALSE(invisibleInName(U'A'));
}

// Answers in a file named the older way (no hash) are still read.
TEST_F(Keeping, FilesNamedTheOlderWayAreStillRead) {
    fs::create_directories(folder);
    StoredRecord r{"2026-03-02T09:15:04+01:00", "Anna Rossi", "aula-3", "1.2", {}};
    r.event.operation = 1;
    std::ofstream(folder / "Anna%20Rossi@aula-3.registro") << formatLine(r);
    {
        FileRecord record(folder.string(), "Anna Rossi", "aula-3", nullptr, setup());
        keepOperations(record, 2, 3);
    }
    EXPECT_EQ(operations(folder), upTo(3));
}

}  // namespace
}  // namespace melvora::record

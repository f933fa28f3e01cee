// Erasing a pupil or a school year: every trace in the class folder, on
// every machine's files, in the profiles, the launchers and the waiting
// copies on this computer goes, each file said, and nothing of anyone else.
#include "app/erasure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/launcherentry.h"
#include "app/profiles.h"
#include "record/filerecord.h"
#include "record/recordnames.h"
#include "record/recordreport.h"
#include "record/renames.h"
#include "record/storedrecord.h"

namespace melvora::erasure {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder under /tmp, with a class folder, the waiting copies and two
// launcher folders inside it. Everything erased is reached through places, so a test touches no
// real class.
class Erasing : public ::testing::Test {
protected:
    fs::path root;
    Places places;
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/melvora-erasing-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        places.classFolder = (root / "classe 3B").string();
        places.waitingRoot = (root / "locale" / "in-attesa").string();
        places.launcherFolders = {(root / "applications").string(), (root / "Scrivania").string()};
        for (const std::string& f : places.launcherFolders) fs::create_directories(f);
        fs::create_directories(places.classFolder);
        // waiting() is worked out from waitingRoot and classFolder, so both must be set before
        // this call.
        fs::create_directories(waiting());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path waiting() const { return record::waitingFolderOf(places.waitingRoot, places.classFolder); }
    // A record line as the program itself formats it. The operation number tells lines of the same
    // pupil and time apart, and shows later which of them survived.
    static std::string line(const std::string& pupil, const std::string& time, int operation = 1) {
        RecordEvent e;
        e.kind = RecordEvent::Kind::Check;
        e.operation = operation;
        e.asked = "3/5";
        e.answer = "3/5";
        return record::formatLine({time, pupil, "aula-3", "1.2", e});
    }
    // Opens for appending, so a second write to the same path adds to it. The stream is a
    // temporary, closed at the end of the statement, so the bytes are in the file before the next
    // step reads it.
    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::app) << text;
    }
    // Every byte of every file under root, for a name that must be gone.
    bool anywhere(const std::string& bytes) const {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            // Names of files and folders count as traces too, since record files carry the pupil's
            // name. A search for "Anna" also finds "Anna%20Rossi", where the space is written
            // differently.
            if (entry.path().filename().string().find(bytes) != std::string::npos) return true;
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            if (text.find(bytes) != std::string::npos) return true;
        }
        return false;
    }
    static bool said(const Outcome& out, const fs::path& path) {
        // Compares only the end of each message, so the words before the path can change without
        // breaking the tests.
        return std::any_of(out.done.begin(), out.done.end(),
                           [&](const std::string& d) { return d.ends_with(path.string()); });
    }
};

TEST_F(Erasing, APupilLeavesNothingBehindAndOthersKeepEverything) {
    const fs::path folder = places.classFolder;
    const std::string spring = "2026-03-02T09:15:04+01:00";
    const fs::path yearFile = folder / record::fileName("Anna Rossi", "aula-3", "2025-26");
    const fs::path olderLayout = folder / record::fileName("Anna Rossi", "aula-1");
    const fs::path oldest = folder / "Anna%20Rossi@aula-2.registro";  // before the names had a hash
    const fs::path shared = folder / "misto@aula-9.registro";
    const fs::path bruno = folder / record::fileName("Bruno", "aula-3", "2025-26");
    write(yearFile, line("Anna Rossi", spring));
    write(olderLayout, line("Anna Rossi", "2024-10-01T10:00:00+02:00"));
    write(oldest, line("Anna Rossi", spring) + line("Anna Rossi", spring, 2));
    std::string damaged = line("Anna Rossi", spring, 3);
    // Flips one bit, so the line is no longer as formatLine wrote it. It must still go with Anna's
    // other lines: the checks below want no trace of the name and a folder that reads without
    // problems.
    damaged[6] ^= 1;
    // A file with two pupils' lines cannot simply be deleted. Anna's good line and her damaged one
    // go from between Bruno's two, which must stay.
    write(shared, line("Bruno", spring) + line("Anna Rossi", spring) + damaged + line("Bruno", spring, 2));
    write(bruno, line("Bruno", spring));
    const fs::path waitingCopy = waiting() / record::fileName("Anna Rossi", "aula-3");
    write(waitingCopy, line("Anna Rossi", spring, 4));
    std::string problem;
    ASSERT_TRUE(profiles::save(places.classFolder, "Anna Rossi", "[Generale]\n", problem)) << problem;
    ASSERT_TRUE(profiles::save(places.classFolder, "Bruno", "[Generale]\n", problem)) << problem;
    const std::string launcherName = launcher::fileNameOf("Anna Rossi");
    const fs::path menu = fs::path(places.launcherFolders[0]) / launcherName;
    const fs::path otherClass = fs::path(places.launcherFolders[1]) / launcherName;
    write(menu, launcher::textOf({"/usr/bin/melvora", places.classFolder, "Anna Rossi", "melvora"}));
    // Has the same file name as the launcher in the menu, so only the class folder written inside
    // tells whose it is.
    write(otherClass, launcher::textOf({"/usr/bin/melvora", "/srv/classe 4A", "Anna Rossi", "melvora"}));

    const Outcome out = erasePupil(places, "Anna Rossi");
    EXPECT_EQ(out.status, 0);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(out.problems.empty()) << out.problems.front();
    for (const fs::path& p : {yearFile, olderLayout, oldest, waitingCopy, menu,
                              fs::path(profiles::pathOf(places.classFolder, "Anna Rossi"))}) {
        EXPECT_FALSE(fs::exists(p)) << p;
        EXPECT_TRUE(said(out, p)) << p << " is named";
    }
    EXPECT_TRUE(said(out, shared));
    EXPECT_TRUE(fs::exists(otherClass)) << "another class's pupil of that name keeps their launcher";
    // This launcher rightly still holds the name, so it has to go before the search of the whole
    // tree below.
    fs::remove(otherClass);
    EXPECT_FALSE(anywhere("Anna")) << "no byte of the name left";

    const record::FolderContents left = record::readFolder(places.classFolder);
    EXPECT_TRUE(left.problems.empty()) << left.problems.front();
    // Bruno's two lines in the shared file and the one in his own.
    ASSERT_EQ(left.records.size(), 3u);
    for (const auto& r : left.records) EXPECT_EQ(r.pupil, "Bruno");
    EXPECT_TRUE(fs::exists(profiles::pathOf(places.classFolder, "Bruno")));

    // A second erasure finds nothing: status 1, no file reported as done and a single problem that
    // names the pupil.
    const Outcome again = erasePupil(places, "Anna Rossi");
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.done.empty());
    ASSERT_EQ(again.problems.size(), 1u);
    EXPECT_NE(again.problems[0].find("nessun file dell'alunno \u00abAnna Rossi\u00bb"), std::string::npos);
}

// A pupil renamed is erased under the new name with the answers of the old
// one, and the rename that names both; a pupil who took the old name later
// keeps theirs.
TEST_F(Erasing, ARenamedPupilGoesWithTheAnswersOfTheOldName) {
    const fs::path folder = places.classFolder;
    const fs::path oldFile = folder / record::fileName("Luca Bianchi", "aula-1");
    // The second line is dated a minute after now, and so after the rename kept just below. That
    // makes it the answer of another Luca Bianchi, while the line of October 2025 belongs to the
    // pupil who was renamed.
    write(oldFile,
          line("Luca Bianchi", "2025-10-01T08:00:00+02:00") +
              line("Luca Bianchi", record::isoTime(std::time(nullptr) + 60), 2));  // another Luca, later
    // keepRename returns the problem as text, and an empty string means the rename was kept.
    ASSERT_EQ(record::keepRename(places.classFolder, "Luca Bianchi", "Luca Bianchi Verdi", "aula-9"), "");
    write(folder / record::fileName("Luca Bianchi Verdi", "aula-3", "2025-26"),
          line("Luca Bianchi Verdi", "2026-03-02T09:15:04+01:00", 3));
    const Outcome out = erasePupil(places, "Luca Bianchi Verdi");
    EXPECT_EQ(out.status, 0) << (out.problems.empty() ? "" : out.problems.front());
    // Searches for "Verdi" and not "Luca", because the other Luca's line stays. The kept rename
    // holds the new name as well, so this also shows that it is gone.
    EXPECT_FALSE(anywhere("Verdi"));
    const record::FolderContents left = record::readFolder(places.classFolder);
    ASSERT_EQ(left.records.size(), 1u);
    // Operation 2 is the line dated after the rename, so the right one of the two was kept.
    EXPECT_EQ(left.records[0].event.operation, 2);
    EXPECT_EQ(left.records[0].pupil, "Luca Bianchi");
}

// A school year ended goes whole: its files, its lines in the files of the
// older layout and in the waiting copies; the year going on is never
// touched, while a lesson writes it.
TEST_F(Erasing, ASchoolYearEndedGoesWholeWhileTheNewOneIsWritten) {
    const fs::path folder = places.classFolder;
    const fs::path lastYear = folder / record::fileName("Anna", "aula-3", "2024-25");
    const fs::path thisYear = folder / record::fileName("Anna", "aula-3", "2025-26");
    const fs::path older = folder / record::fileName("Anna", "aula-1");
    // The two files sit on either side of the boundary: 31 August 2025 still belongs to 2024/25,
    // and 1 September 2025 opens 2025/26.
    write(lastYear, line("Anna", "2025-08-31T12:00:00+02:00"));
    write(thisYear, line("Anna", "2025-09-01T08:00:00+02:00"));
    // One file with three fates: Anna's first line falls on the first day of 2024/25 and goes, her
    // second is in 2025/26 and stays, and Bruno's of June 2025 goes too, since a year is erased
    // for every pupil.
    write(older, line("Anna", "2024-09-01T08:00:00+02:00") + line("Anna", "2025-10-01T08:00:00+02:00", 2) +
                     line("Bruno", "2025-06-30T08:00:00+02:00", 3));
    const fs::path waitingCopy = waiting() / record::fileName("Anna", "aula-3");
    // The only line in this copy is of the ended year, so the whole file must disappear and not be
    // left empty.
    write(waitingCopy, line("Anna", "2025-05-05T08:00:00+02:00"));

    // Not a year, or one not ended: nothing is touched.
    for (const char* typed : {"2025/26", "2026/27", "2025/27", "quest'anno"}) {
        const Outcome refused = eraseSchoolYear(places, typed, "2026-01-10");
        EXPECT_EQ(refused.status, 1) << typed;
        EXPECT_TRUE(refused.done.empty()) << typed;
        ASSERT_EQ(refused.problems.size(), 1u) << typed;
    }
    EXPECT_TRUE(fs::exists(lastYear));

    const Outcome out = eraseSchoolYear(places, "2024/25", "2026-01-10");
    EXPECT_EQ(out.status, 0);
    EXPECT_TRUE(out.problems.empty()) << out.problems.front();
    EXPECT_FALSE(fs::exists(lastYear));
    EXPECT_FALSE(fs::exists(waitingCopy));
    EXPECT_TRUE(said(out, lastYear));
    EXPECT_TRUE(said(out, older));
    std::vector<std::string> days;
    for (const auto& r : record::readFolder(places.classFolder).records) days.push_back(r.day());
    // Sorted so that the check does not depend on the order in which the folder's files are read.
    std::sort(days.begin(), days.end());
    EXPECT_EQ(days, (std::vector<std::string>{"2025-09-01", "2025-10-01"}));
    EXPECT_EQ(eraseSchoolYear(places, "2024/25", "2026-01-10").status, 1) << "nothing of it is left";
}

// The year ended is erased while a lesson of the new one goes on: the
// lesson's file is not the year's, and every line of it stays.
TEST_F(Erasing, ALessonOfTheNewYearLosesNothing) {
    // The first ten characters of the time are the date, as in 2026-01-10. This test works from
    // today's date because the lesson below is kept at the real time.
    const std::string now = record::isoTimeNow().substr(0, 10);
    // The year before is built from the current one: from "2025/26" come 2025 - 1 = 2024 and the
    // characters "25", giving "2024/25".
    const std::string current = record::schoolYearOf(now);
    const std::string ended =
        std::to_string(std::stoi(current.substr(0, 4)) - 1) + "/" + current.substr(2, 2);
    const fs::path endedFile =
        fs::path(places.classFolder) / record::fileName("Anna", "aula-3", record::schoolYearTyped(ended));
    // The first of October in the year's opening calendar year always lies inside that school
    // year.
    write(endedFile,
          line("Anna", std::to_string(std::stoi(current.substr(0, 4)) - 1) + "-10-01T08:00:00+02:00"));
    {
        // The lesson stays open across the erasure, with one answer kept before it and one after.
        // The block ends the lesson before the folder is read back.
        record::FileRecord lesson(places.classFolder, "Anna", "aula-3", nullptr);
        RecordEvent e;
        e.operation = 1;
        lesson.keep(e);
        const Outcome out = eraseSchoolYear(places, ended, now);
        EXPECT_EQ(out.status, 0) << (out.problems.empty() ? "" : out.problems.front());
        e.operation = 2;
        lesson.keep(e);
    }
    std::vector<int> ops;
    for (const auto& r : record::readFolder(places.classFolder).records) ops.push_back(r.event.operation);
    // Both answers are there in the order they were kept, and the line of the ended year, whose
    // operation is also 1, is gone: had it stayed, there would be three numbers.
    EXPECT_EQ(ops, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace melvora::erasure

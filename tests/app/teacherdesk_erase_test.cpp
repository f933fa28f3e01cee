// "Togli dalla classe" with the pupil's answers erased too: nothing of the
// pupil left in the class folder or this account's data (profile, record
// files on every machine's files, the rename, launchers, waiting copies),
// another pupil's left whole, the files counted in the message; a file that
// cannot go is named, and the pupil stays in the list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/launcherentry.h"
#include "app/profiles.h"
#include "app/teacherdesk.h"
#include "record/recordnames.h"
#include "record/recordreport.h"
#include "record/renames.h"

namespace melvora {
namespace {

namespace fs = std::filesystem;

class DeskErasing : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/melvora-desk-erase-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        classFolder = (root / "classe 3B").string();
        waitingRoot = (root / "locale" / "in-attesa").string();
        fs::create_directories(classFolder);
        fs::create_directories(root / "applications");
        fs::create_directories(root / "Scrivania");
        desk = std::make_unique<TeacherDesk>(std::vector<settings::SettingsFile>{}, settings::Places{},
                                             classFolder);
        desk->useLaunchers(
            {"/usr/bin/melvora", "melvora", (root / "applications").string(), (root / "Scrivania").string()});
        desk->useWaitingFolder(waitingRoot);
    }
    void TearDown() override {
        if (!immutable.empty()) [[maybe_unused]]
            const int undone = std::system(("chattr -i '" + immutable + "' 2>/dev/null").c_str());
        fs::permissions(classFolder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    static std::string line(const std::string& pupil, int operation = 1) {
        RecordEvent e;
        e.kind = RecordEvent::Kind::Check;
        e.operation = operation;
        e.asked = "3/5";
        e.answer = "3/5";
        return record::formatLine({"2026-03-02T09:15:04+01:00", pupil, "aula-3", "1.2", e});
    }
    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::app) << text;
    }
    // Whether any file under root names or holds `bytes`.
    bool anywhere(const std::string& bytes) const {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().filename().string().find(bytes) != std::string::npos) return true;
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            if (std::string{std::istreambuf_iterator<char>(in), {}}.find(bytes) != std::string::npos)
                return true;
        }
        return false;
    }
    void choose(const std::string& pupil) {
        const auto& pupils = desk->view().pupils;
        const auto at = std::find(pupils.begin(), pupils.end(), pupil);
        ASSERT_NE(at, pupils.end()) << pupil;
        desk->selectPupil(static_cast<std::size_t>(at - pupils.begin()));
    }
    // Anna Rossi, once Anna Bianchi, with answers on two machines, one
    // copy waiting here and her launchers; Bruno beside her.
    void aClassOfTwo() {
        ASSERT_TRUE(desk->addPupil("Bruno Neri"));
        ASSERT_TRUE(desk->addPupil("Anna Bianchi"));
        write(fs::path(classFolder) / record::fileName("Anna Bianchi", "aula-1", "2025-26"),
              line("Anna Bianchi"));
        ASSERT_TRUE(desk->renamePupil("Anna Rossi"));
        write(fs::path(classFolder) / record::fileName("Anna Rossi", "aula-3", "2025-26"),
              line("Anna Rossi"));
        write(fs::path(classFolder) / record::fileName("Bruno Neri", "aula-3", "2025-26"),
              line("Bruno Neri"));
        write(record::waitingFolderOf(waitingRoot, classFolder) + "/" +
                  record::fileName("Anna Rossi", "aula-3"),
              line("Anna Rossi", 2));
        ASSERT_TRUE(desk->makeLaunchers());
        choose("Bruno Neri");
        ASSERT_TRUE(desk->makeLaunchers());
        choose("Anna Rossi");
    }

    fs::path root;
    std::string classFolder, waitingRoot, immutable;
    std::unique_ptr<TeacherDesk> desk;
};

TEST_F(DeskErasing, ThePupilGoesWithEveryAnswerAndOthersKeepTheirs) {
    aClassOfTwo();
    EXPECT_NE(desk->removalQuestion().find("Anna Rossi"), std::string::npos);
    ASSERT_TRUE(desk->removePupil(true)) << desk->view().message;
    EXPECT_FALSE(desk->view().messageIsProblem);
    // Two record files, the waiting copy, the rename's list, the profile,
    // two launchers.
    EXPECT_EQ(
        desk->view().message,
        "Anna Rossi non \u00e8 pi\u00f9 nella classe, e ho cancellato le sue risposte: 7 file cancellati, "
        "nella cartella della classe e su questo computer.");
    EXPECT_EQ(desk->view().pupils, std::vector<std::string>{"Bruno Neri"});
    EXPECT_FALSE(desk->view().selected.has_value());
    for (const char* part : {"Anna", "Rossi", "Bianchi"}) EXPECT_FALSE(anywhere(part)) << part;
    // Bruno keeps his answers, profile and launchers.
    const record::FolderContents left = record::readFolder(classFolder);
    ASSERT_EQ(left.records.size(), 1u);
    EXPECT_EQ(left.records[0].pupil, "Bruno Neri");
    EXPECT_TRUE(fs::exists(profiles::pathOf(classFolder, "Bruno Neri")));
    for (const char* folder : {"applications", "Scrivania"})
        EXPECT_TRUE(fs::exists(root / folder / launcher::fileNameOf("Bruno Neri"))) << folder;
}

// Taken out only, the answers stay in the record, under her name.
TEST_F(DeskErasing, TakenOutOnlyTheAnswersStay) {
    aClassOfTwo();
    ASSERT_TRUE(desk->removePupil(false));
    EXPECT_EQ(desk->view().message,
              "Anna Rossi non \u00e8 pi\u00f9 nella classe. Ho tolto anche la sua icona.");
    EXPECT_TRUE(fs::exists(fs::path(classFolder) / record::fileName("Anna Rossi", "aula-3", "2025-26")));
    EXPECT_TRUE(fs::exists(fs::path(classFolder) / record::fileName("Anna Bianchi", "aula-1", "2025-26")));
}

// A record file that will not go: the window names it, says it is a
// problem, and the pupil stays chosen with what is left of her.
TEST_F(DeskErasing, AFileThatCannotGoIsNamedAndThePupilStays) {
    aClassOfTwo();
    const std::string stuck =
        (fs::path(classFolder) / record::fileName("Anna Rossi", "aula-3", "2025-26")).string();
    if (::geteuid() == 0) {
        // Root removes what modes forbid; an immutable file it cannot.
        if (std::system(("chattr +i '" + stuck + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "no immutable files on this disk";
        immutable = stuck;
    } else {
        fs::permissions(classFolder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_FALSE(desk->removePupil(true));
    EXPECT_TRUE(desk->view().messageIsProblem);
    const std::string& said = desk->view().message;
    EXPECT_NE(said.find(stuck), std::string::npos) << said;
    EXPECT_NE(said.find("non tutto si \u00e8 potuto cancellare"), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(stuck));
    // She stays, so that the teacher can try again once the file can go.
    ASSERT_TRUE(desk->view().selected.has_value());
    EXPECT_EQ(desk->view().pupils[*desk->view().selected], "Anna Rossi");
    EXPECT_TRUE(fs::exists(profiles::pathOf(classFolder, "Anna Rossi")));
    if (!immutable.empty()) {
        ASSERT_EQ(std::system(("chattr -i '" + immutable + "'").c_str()), 0);
        immutable.clear();
    } else {
        fs::permissions(classFolder, fs::perms::owner_all);
    }
    ASSERT_TRUE(desk->removePupil(true)) << desk->view().message;
    EXPECT_FALSE(anywhere("Rossi"));
}

}  // namespace
}  // namespace melvora

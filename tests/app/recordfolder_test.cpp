// The record's folder as the program starts: one that is missing is made
// (with the folders above it, mode 0750) and said so, or said as missing when
// only looked at; one that cannot be made is named with the reason.
#include "app/recordfolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/teachersettings.h"

namespace melvora::settings {
namespace {

namespace fs = std::filesystem;
using State = RecordFolder::State;

class RecordFolderOnDisk : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("melvora-recordfolder-" + std::to_string(::getpid()));
    mode_t oldMask = 0;
    void SetUp() override {
        fs::create_directories(dir);
        std::ofstream(dir / "a-file") << "x";
        fs::create_directories(dir / "there");
        oldMask = ::umask(022);
    }
    void TearDown() override {
        ::umask(oldMask);
        std::error_code ignored;
        fs::permissions(dir / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(dir, ignored);
    }
};

TEST_F(RecordFolderOnDisk, AMissingFolderIsMadeWithTheFoldersAboveItOrSaidToBeMissing) {
    struct Case {
        std::string folder;
        bool make;
        State state;
        std::string words;  // a part of what the teacher reads
        bool thereAfter;
    };
    const std::string s = dir.string();
    const Case cases[] = {
        {"", true, State::None, "", false},
        {s + "/there", true, State::There, "", true},
        {s + "/new/class/registro", false, State::Missing, "non c'\u00e8 ancora: sar\u00e0 creata all'avvio",
         false},
        {s + "/new/class/registro", true, State::Made, "creata la cartella del registro " + s, true},
        {s + "/new/class/registro", true, State::There, "", true},
        {s + "/a-file", true, State::Unusable, "non \u00e8 una cartella ma un file", false},
        {s + "/a-file/registro", true, State::Unusable, "nel percorso c'\u00e8 un file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + (c.make ? " (made)" : " (looked at)"));
        const RecordFolder got = prepareRecordFolder(c.folder, c.make);
        EXPECT_EQ(got.state, c.state);
        EXPECT_NE(got.words.find(c.words), std::string::npos) << got.words;
        EXPECT_EQ(got.words.find('\n'), std::string::npos);
        EXPECT_EQ(!c.folder.empty() && fs::is_directory(c.folder), c.thereAfter);
    }
    // Made for the pupil's answers and the teacher's group, nobody else.
    for (const char* made : {"/new", "/new/class", "/new/class/registro"}) {
        struct stat st {};
        ASSERT_EQ(::stat((s + made).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0750u) << made;
    }
}

// In a class folder kept by its group (setgid), the record's folder made
// at the start is the group's to write in too, whatever the umask.
TEST_F(RecordFolderOnDisk, InAGroupsFolderTheRecordsFolderIsTheGroups) {
    fs::create_directories(dir / "classe");
    ASSERT_EQ(::chmod((dir / "classe").c_str(), 02770), 0);
    ::umask(077);
    EXPECT_EQ(prepareRecordFolder((dir / "classe" / "registro").string(), true).state, State::Made);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "classe" / "registro").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02770u);
}

TEST_F(RecordFolderOnDisk, AFolderThatCannotBeMadeSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser makes folders anywhere";
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const RecordFolder got = prepareRecordFolder((dir / "locked" / "registro").string(), true);
    EXPECT_EQ(got.state, State::Unusable);
    EXPECT_NE(got.words.find("non si pu\u00f2 creare (permesso negato)"), std::string::npos) << got.words;
}

// What --impostazioni says of a folder that will be made.
TEST(RecordFolderNote, TheReportSaysWhatTheTeacherShouldKnow) {
    Outcome out;
    out.notes = {"la cartella del registro /srv/r non c'\u00e8 ancora: sar\u00e0 creata all'avvio"};
    EXPECT_NE(settingsReport(out, {}).find("Da sapere: la cartella del registro /srv/r non c'\u00e8 ancora"),
              std::string::npos);
}

}  // namespace
}  // namespace melvora::settings

// A class folder kept by its group (chmod 2770, one group for the class's
// teachers): what the program makes there is the group's to change, so two
// teachers' logins both add and change pupils; anywhere else it is the
// owner's, readable by the group, and nothing is ever readable by others.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>

#include "app/profiles.h"
#include "app/recordfolder.h"
#include "app/teacherdesk.h"
#include "common/foldermodes.h"

namespace melvora {
namespace {

namespace fs = std::filesystem;

class GroupFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "melvora-group-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ::chmod(root.c_str(), 0755);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    static unsigned modeOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }
    // Every folder and file under `folder` has these modes.
    static void expectModes(const std::string& folder, unsigned folders, unsigned files) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string path = entry.path().string();
            EXPECT_EQ(modeOf(path), entry.is_directory() ? folders : files) << path;
        }
    }
    std::unique_ptr<TeacherDesk> deskOn(const std::string& classFolder) const {
        return std::make_unique<TeacherDesk>(std::vector<settings::SettingsFile>{},
                                             settings::Places{root, root + "/registro"}, classFolder);
    }
    // Runs `work` as another login (its own user, the class's group) under
    // umask 002, as a teacher's desktop session has it; its status.
    static int asLogin(uid_t uid, gid_t gid, const std::function<bool()>& work) {
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t groups[] = {gid};
            if (::setgroups(1, groups) != 0 || ::setresgid(gid, gid, gid) != 0 ||
                ::setresuid(uid, uid, uid) != 0)
                ::_exit(3);
            ::umask(002);
            ::_exit(work() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    }
    std::string root;
};

TEST_F(GroupFolder, TheModesOfAFolderAndOfWhatIsMadeInIt) {
    const std::string plain = root + "/plain", group = root + "/group", open = root + "/open";
    fs::create_directory(plain);
    fs::create_directory(group);
    fs::create_directory(open);
    ::chmod(plain.c_str(), 0750);
    ::chmod(group.c_str(), 02770);
    ::chmod(open.c_str(), 02750);  // setgid, but the group may not write: the owner's
    struct Case {
        std::string folder;
        unsigned folders, files;
    };
    const Case cases[] = {
        {plain, 0750, 0640},           {group, 02770, 0660}, {open, 0750, 0640},
        {group + "/a/b", 02770, 0660},  // not there yet: the folder above it that is
        {plain + "/a", 0750, 0640},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folderModes(c.folder).folder, c.folders) << c.folder;
        EXPECT_EQ(fileMode(c.folder), c.files) << c.folder;
    }
    EXPECT_EQ(folderOfPath("/a/b.csv"), "/a");
    EXPECT_EQ(folderOfPath("b.csv"), ".");
    EXPECT_EQ(folderOfPath("/b.csv"), "/");
}

TEST_F(GroupFolder, WhatTheProgramMakesTakesTheFoldersModesWhateverTheUmask) {
    const mode_t before = ::umask(077);
    const std::string plain = root + "/plain", group = root + "/group";
    fs::create_directory(plain);
    fs::create_directory(group);
    ::chmod(plain.c_str(), 0750);
    ::chmod(group.c_str(), 02770);
    for (const auto& [folder, folders, files] :
         {std::tuple{plain, 0750u, 0640u}, std::tuple{group, 02770u, 0660u}}) {
        const std::string classFolder = folder + "/classe/registro";
        EXPECT_EQ(settings::prepareRecordFolder(classFolder, true).state,
                  settings::RecordFolder::State::Made);
        auto desk = deskOn(classFolder);
        ASSERT_TRUE(desk->addPupil("Anna"));
        ASSERT_TRUE(desk->setValue(0, "2"));
        ::umask(000);
        ASSERT_TRUE(desk->addPupil("Luca"));
        expectModes(folder, folders, files);
    }
    // A file made by a library that takes the umask, and one put right after.
    {
        const FileModesFor modes(plain);
        fs::path made = plain + "/export.csv";
        std::ofstream(made) << "x";
        EXPECT_EQ(modeOf(made), 0640u);
    }
    std::ofstream(group + "/old.csv") << "x";
    ::chmod((group + "/old.csv").c_str(), 0644);
    EXPECT_EQ(keepPrivate(group + "/old.csv"), 0);
    EXPECT_EQ(modeOf(group + "/old.csv"), 0660u);
    ::umask(before);
}

// A class folder whose profiles' folder an older copy made for its owner
// alone (2750) is opened to the group at the next save; a folder the school
// set up by hand keeps its modes.
TEST_F(GroupFolder, AFolderMadeForItsOwnerAloneIsOpenedToTheGroup) {
    const std::string group = root + "/classe";
    fs::create_directory(group);
    ::chmod(group.c_str(), 02770);
    fs::create_directory(group + "/alunni");
    ::chmod((group + "/alunni").c_str(), 02750);
    auto desk = deskOn(group);
    ASSERT_TRUE(desk->addPupil("Anna"));
    EXPECT_EQ(modeOf(group + "/alunni"), 02770u);
    ::chmod(group.c_str(), 02775);  // by hand: the school's own choice
    const std::string above = root + "/scuola";
    fs::create_directory(above);
    ::chmod(above.c_str(), 02770);
    fs::create_directory(above + "/3B");
    ::chmod((above + "/3B").c_str(), 02775);
    EXPECT_EQ(settings::prepareRecordFolder(above + "/3B/registro", true).state,
              settings::RecordFolder::State::Made);
    EXPECT_EQ(modeOf(above + "/3B"), 02775u);
    // 3B is a group's folder, whatever it lets others do: what is made in it
    // is the group's, and never theirs.
    EXPECT_EQ(modeOf(above + "/3B/registro"), 02770u);
}

// Two teachers, two logins of one group: each adds a pupil and changes the
// other's, and every file either made is the group's.
TEST_F(GroupFolder, TwoLoginsOfOneGroupBothAddAndChangePupils) {
    if (::geteuid() != 0) GTEST_SKIP() << "two logins need root to be made";
    constexpr uid_t first = 61001, second = 61002;
    constexpr gid_t teachers = 61000;
    const std::string school = root + "/scuola";
    fs::create_directory(school);
    ASSERT_EQ(::chown(school.c_str(), 0, teachers), 0);
    ::chmod(school.c_str(), 02770);  // the README's setup
    const std::string classFolder = school + "/3B";

    const auto adds = [&](const std::string& pupil, const std::string& other) {
        return [&, pupil, other] {
            if (settings::prepareRecordFolder(classFolder, true).state ==
                settings::RecordFolder::State::Unusable)
                return false;
            auto desk = deskOn(classFolder);
            if (!desk->addPupil(pupil) || !desk->setValue(0, "2")) return false;
            if (other.empty()) return true;
            const auto& pupils = desk->view().pupils;
            const auto at = std::find(pupils.begin(), pupils.end(), other);
            if (at == pupils.end()) return false;
            desk->selectPupil(static_cast<std::size_t>(at - pupils.begin()));
            return desk->setValue(1, "s\u00ec") && desk->renamePupil(other + " Verdi");
        };
    };
    EXPECT_EQ(asLogin(first, teachers, adds("Anna", "")), 0);
    EXPECT_EQ(asLogin(second, teachers, adds("Luca", "Anna")), 0);
    EXPECT_EQ(asLogin(first, teachers, adds("Marta", "Luca")), 0);

    EXPECT_EQ(profiles::pupilsIn(classFolder),
              (std::vector<std::string>{"Anna Verdi", "Luca Verdi", "Marta"}));
    expectModes(classFolder, 02770, 0660);
    for (const auto& entry : fs::recursive_directory_iterator(classFolder)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        EXPECT_EQ(st.st_gid, teachers) << entry.path();
    }
}

}  // namespace
}  // namespace melvora

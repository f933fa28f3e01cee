// A pupil's name comes from the command line, the teacher's window, a
// profile's file name or a launcher: what one refuses, all refuse, in the
// same words; and a launcher's name never reaches the program as an option.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/choicetable.h"
#include "app/commandline.h"
#include "app/launcherentry.h"
#include "app/profiles.h"
#include "app/teacherdesk.h"
#include "common/pupilname.h"

namespace melvora {
namespace {

namespace fs = std::filesystem;

class NameRule : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "melvora-names-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        classFolder = root + "/classe";
        fs::create_directories(profiles::folderOf(classFolder));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string root, classFolder;
};

TEST_F(NameRule, EverySourceRefusesTheSameNamesInTheSameWords) {
    const char* refused[] = {"-Anna", "An\u200bna", "Anna\u200f", "\u202eannA", "Anna\nRossi", "Anna\u00ad"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        const std::string words = names::problemWithName(name);
        ASSERT_FALSE(words.empty());
        const std::string sentence = "I" + words.substr(1) + ".";

        // The command line.
        const auto line = settings::parseCommandLine({"--alunno=" + std::string(name)});
        EXPECT_NE(line.error.find(words), std::string::npos) << line.error;

        // The teacher's window, adding and renaming.
        TeacherDesk desk({}, settings::Places{root, root + "/registro"}, classFolder);
        EXPECT_FALSE(desk.addPupil(name));
        EXPECT_EQ(desk.view().message, sentence);
        ASSERT_TRUE(desk.addPupil("Bruno"));
        EXPECT_FALSE(desk.renamePupil(name));
        EXPECT_EQ(desk.view().message, sentence);
        EXPECT_EQ(profiles::pupilsIn(classFolder), std::vector<std::string>{"Bruno"});

        // A launcher.
        EXPECT_EQ(launcher::problemWithName(name), sentence);

        // A profile written by hand under that name is nobody's.
        { std::ofstream(profiles::pathOf(classFolder, name)) << "[General]\n"; }
        EXPECT_EQ(profiles::pupilsIn(classFolder), std::vector<std::string>{"Bruno"});
        std::string problem;
        EXPECT_FALSE(profiles::save(classFolder, name, "", problem));
        EXPECT_EQ(problem, words);
        fs::remove(profiles::pathOf(classFolder, name));
        ASSERT_TRUE(desk.removePupil());
    }
}

// A launcher gives the name joined to its option: the program takes it for
// the pupil's name whatever it holds, and a launcher written by an older
// copy, with the name as an argument of its own, is still this pupil's.
TEST_F(NameRule, ALaunchersNameIsNeverAnOption) {
    for (const std::string name : {"Anna Rossi", "Zo\u00eb = 3", "a--b", "Luca --insegnante"}) {
        SCOPED_TRACE(name);
        const auto arguments = launcher::argumentsOf("/srv/3b", name);
        const auto line = settings::parseCommandLine(arguments);
        EXPECT_EQ(line.error, "");
        EXPECT_FALSE(line.teacher);
        ASSERT_EQ(line.given.size(), 2u);
        EXPECT_EQ(line.given[1], (std::pair<std::string, std::string>{"alunno", name}));
        const std::string text = launcher::textOf({"/usr/bin/melvora", "/srv/3b", name, "melvora"});
        EXPECT_TRUE(launcher::startsPupil(text, "/srv/3b", name));
        const std::string older =
            "[Desktop Entry]\nExec=" +
            launcher::execValue("/usr/bin/melvora", {"--registro", "/srv/3b", "--alunno", name}) + "\n";
        EXPECT_TRUE(launcher::startsPupil(older, "/srv/3b", name));
        EXPECT_FALSE(launcher::startsPupil(text, "/srv/3c", name));
    }
}

}  // namespace
}  // namespace melvora

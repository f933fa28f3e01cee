// The choices as the program reads them from this user's environment, on a
// machine a class shares: the class folder's profiles waiting to be asked
// for, a pupil named on the command line with their profile in force, and
// the choices again for the pupil who answers "Chi sei?".
#include "app/readchoices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/profiles.h"

namespace melvora {
namespace {

namespace fs = std::filesystem;

// The environment the choices are read from, put back as it was.
class ReadChoices : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "melvora-readchoices-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        classFolder = root + "/classe";
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("HOME", root.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (root + "/system").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        fs::create_directories(root + "/config/melvora");
        // The user's file names the class and moves the focus every 3 seconds.
        std::ofstream(root + "/config/melvora/melvora.conf")
            << "[General]\nregistro=" << classFolder << "\nscansione-automatica=3\n";
        std::string problem;
        ASSERT_TRUE(
            profiles::save(classFolder, "Bruno", "[General]\nsosta=2\nregistro=/srv/altrove\n", problem))
            << problem;
        ASSERT_TRUE(profiles::save(classFolder, "Anna", "[General]\nscansione-automatica=1,5\n", problem))
            << problem;
    }
    void TearDown() override {
        for (const auto& [name, value] : saved)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        fs::remove_all(root);
    }
    std::string root, classFolder;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(ReadChoices, WithNoPupilNamedTheProfilesWaitAndTheMachinesChoicesStand) {
    std::vector<std::string> waiting{"left over"};
    const auto choices = readTeacherChoices(settings::parseCommandLine({}), FolderUse::Keep, &waiting);
    ASSERT_TRUE(choices);
    EXPECT_EQ(waiting, (std::vector<std::string>{"Anna", "Bruno"}));
    EXPECT_EQ(choices->recordFolder, classFolder);
    EXPECT_EQ(choices->scanStepMs, 3000);
    EXPECT_EQ(choices->dwellMs, 0);
    EXPECT_EQ(choices->pupil, "");
    EXPECT_EQ(choices->settingsNote, "");
}

TEST_F(ReadChoices, APupilNamedHasTheirProfileAndNobodyIsAsked) {
    std::vector<std::string> waiting{"left over"};
    const auto choices =
        readTeacherChoices(settings::parseCommandLine({"--alunno", "Anna"}), FolderUse::Keep, &waiting);
    ASSERT_TRUE(choices);
    EXPECT_TRUE(waiting.empty());
    EXPECT_EQ(choices->pupil, "Anna");
    EXPECT_EQ(choices->scanStepMs, 1500) << "the profile over the user's file";
    EXPECT_EQ(choices->recordFolder, classFolder);
}

TEST_F(ReadChoices, ThePupilWhoAnswersHasTheirProfileAndTheClassFolder) {
    const settings::CommandLine line = settings::parseCommandLine({"--pausa-dopo", "400"});
    const TeacherChoices bruno = readTeacherChoicesFor(line, "Bruno");
    EXPECT_EQ(bruno.pupil, "Bruno");
    EXPECT_EQ(bruno.dwellMs, 2000);
    EXPECT_EQ(bruno.scanStepMs, 3000) << "what the profile leaves out, the user's file gives";
    EXPECT_EQ(bruno.pauseAfterMs, 400);
    EXPECT_EQ(bruno.recordFolder, classFolder) << "a profile cannot move the record";
    // The profile's registro= line is told in the bottom bar.
    EXPECT_EQ(bruno.settingsNote, "Impostazioni: un problema");
    EXPECT_NE(bruno.settingsDetails.find("riga 3: registro= ignorata"), std::string::npos)
        << bruno.settingsDetails;
    // A pupil with no profile has the machine's choices, under their own name.
    const TeacherChoices carla = readTeacherChoicesFor(line, "Carla");
    EXPECT_EQ(carla.pupil, "Carla");
    EXPECT_EQ(carla.dwellMs, 0);
    EXPECT_EQ(carla.scanStepMs, 3000);
    EXPECT_EQ(carla.settingsNote, "");
}

}  // namespace
}  // namespace melvora

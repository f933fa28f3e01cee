// The pupil's profile among the teacher's settings: highest first, the
// command line, the profile, the user's settings file, the system's, the
// defaults; a profile that cannot move the pupil elsewhere; the profile
// named as its own source by --impostazioni.
#include "app/pupilchoices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/profiles.h"

namespace melvora::settings {
namespace {

namespace fs = std::filesystem;

// Checks how chooseForPupil layers a pupil's profile with the other sources: which one wins for a
// key, the file and line it is said to come from, and what is reported as a problem. Anna's
// profile is really saved, in a temporary class folder, while the user's and the system's files
// are texts in memory built here. chooseForPupil also fills the list of files it is handed, the
// profile first where there is one, and settingsReport takes that list together with the Outcome.
SettingsFile file(std::string path, std::string text) {
    SettingsFile f;
    f.path = std::move(path);
    f.text = std::move(text);
    return f;
}

// Each test gets a new folder, removed afterwards, so a profile or folder made by one test is not
// seen by another.
class PupilChoices : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so it needs a string it can
        // change, and root can be set only after the call.
        std::string pattern = (fs::temp_directory_path() / "melvora-pupilchoices-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::string problem;
        ASSERT_TRUE(profiles::save(
            root, "Anna",
            "[General]\nsosta=2\nregistro=/srv/altrove\nvoce=s\u00ec\nalunno=Zeno\npausa-dopo=300\n",
            problem))
            << problem;
        // The keys overlap with different values, so a wrong order shows as a wrong value: sosta
        // is 2 in the profile and 3 here, scala 2 here and 3 in the system's file. registro is
        // root itself, unlike the profile's /srv/altrove.
        user = file("/u/melvora.conf",
                    "[General]\nsosta=3\nscala=2\ntempo-accettazione=100\nregistro=" + root + "\n");
        system =
            file("/s/melvora.conf",
                 "[General]\nvoce=no\nscala=3\ntempo-accettazione=200\npausa-dopo=800\nalto-contrasto=1\n");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string root;
    SettingsFile user, system;
};

// The key must be one that findChoice knows, as its result is used unchecked. The index returned
// serves both choiceRows() and Outcome::origins, which run in the same order.
std::size_t rowOf(std::string_view key) {
    return indexOf(*findChoice(key));
}

TEST_F(PupilChoices, TheProfileBetweenTheCommandLineAndTheUsersFile) {
    std::vector<SettingsFile> files;
    const Outcome out = chooseForPupil({{"pausa-dopo", "500"}}, {user, system}, root, "Anna", files);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].path, profiles::pathOf(root, "Anna"));
    EXPECT_EQ(files[0].role, "profilo dell'alunno");
    struct Case {
        std::string_view key;
        std::string value;
        std::string source;
        int line;
    };
    const std::string profile = profiles::pathOf(root, "Anna");
    const Case cases[] = {
        {"pausa-dopo", "500", "riga di comando", 0},          // the command line over the profile
        {"sosta", "2", profile, 2},                           // the profile over the user's file
        {"voce", "s\u00ec", profile, 4},                      // and over the system's
        {"scala", "2", "/u/melvora.conf", 3},                 // the user's file over the system's
        {"registro", root, "/u/melvora.conf", 5},             // never the profile's
        {"alto-contrasto", "s\u00ec", "/s/melvora.conf", 6},  // the system's over the defaults
        {"scansione-automatica", "no", "", 0},                // the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::size_t i = rowOf(c.key);
        ASSERT_LT(i, choiceRows().size());
        // Values are compared as they are shown, not as they are written: alto-contrasto=1 in the
        // file comes back as "sì".
        EXPECT_EQ(shownValue(choiceRows()[i], out.choices), c.value);
        EXPECT_EQ(out.origins[i].source, c.source);
        EXPECT_EQ(out.origins[i].line, c.line);
    }
    EXPECT_EQ(out.choices.pupil, "Anna") << "the profile's alunno=Zeno named another pupil";
    // Its registro= and alunno= lines are named, with their lines, and nothing else.
    ASSERT_EQ(out.problems.size(), 2u);
    EXPECT_NE(out.problems[0].find("alunni/Anna.conf, riga 3: registro= ignorata"), std::string::npos);
    EXPECT_NE(out.problems[1].find("riga 5: alunno= ignorata"), std::string::npos);
}

TEST_F(PupilChoices, APupilWithNoProfileHasTheMachinesChoices) {
    std::vector<SettingsFile> files;
    const Outcome out = chooseForPupil({}, {user, system}, root, "Bruno", files);
    // Bruno has no profile, so the list holds the two machine files alone and starts with the
    // user's. A missing profile is no problem, unlike one that is there and cannot be read.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].path, "/u/melvora.conf");
    // The expected choices come from choose() over the same files with the name alone added, so a
    // difference in another compared field fails as well.
    TeacherChoices expected = choose({}, {user, system}).choices;
    expected.pupil = "Bruno";
    EXPECT_EQ(out.choices, expected);
    EXPECT_TRUE(out.problems.empty());
}

TEST_F(PupilChoices, AProfileThatCannotBeReadIsAProblemAndNothingElse) {
    fs::create_directories(profiles::folderOf(root) + "/Carla.conf");  // a folder, not a file
    std::vector<SettingsFile> files;
    const Outcome out = chooseForPupil({}, {user, system}, root, "Carla", files);
    ASSERT_EQ(out.problems.size(), 1u);
    EXPECT_NE(out.problems[0].find("Carla.conf: non \u00e8 un file normale"), std::string::npos)
        << out.problems[0];
    // The user's sosta=3, in seconds, still counts as 3000 ms: a profile that fails to load does
    // not take the other sources with it.
    EXPECT_EQ(out.choices.dwellMs, 3000);
}

TEST(PupilNamed, ByTheCommandLineOrAFileButNotByTheDefault) {
    EXPECT_TRUE(pupilNamed(choose({{"alunno", "Anna"}}, {})));
    EXPECT_TRUE(pupilNamed(choose({}, {file("/u/melvora.conf", "alunno=Anna\n")})));
    // A settings file that does not mention alunno does not count as naming a pupil.
    EXPECT_FALSE(pupilNamed(choose({}, {file("/u/melvora.conf", "registro=/srv/c\n")})));
    EXPECT_FALSE(pupilNamed(choose({}, {})));
}

TEST_F(PupilChoices, TheReportNamesTheProfile) {
    std::vector<SettingsFile> files;
    const Outcome out = chooseForPupil({}, {user, system}, root, "Anna", files);
    const std::string report = settingsReport(out, files);
    const std::string path = profiles::pathOf(root, "Anna");
    // The run of spaces is matched exactly, so a change to the report's column width must be made
    // here too.
    EXPECT_NE(report.find("sosta=2                     dal profilo dell'alunno (" + path + "), riga 2\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("  " + path + " (profilo dell'alunno): letto\n"), std::string::npos) << report;
    EXPECT_NE(report.find("scala=2                     dal file /u/melvora.conf, riga 3\n"),
              std::string::npos);
    // rfind with position 0 can match only at the start, so this checks a prefix and lets more
    // text follow. The names come from the argument: Bruno is listed though no profile was saved
    // for him.
    EXPECT_EQ(profilesWaiting(root, {"Anna", "Bruno"})
                  .rfind("Profili degli alunni in " + root + "/alunni: 2 (Anna, Bruno)", 0),
              0u);
}

}  // namespace
}  // namespace melvora::settings

// Where the teacher's record is kept and whose it is: from the command line
// and the settings files, "sì" for the default folder, the login name when no
// pupil is named, and a bad value reported as the other settings are.
#include <gtest/gtest.h>

#include "app/teachersettings.h"

namespace melvora::settings {
namespace {

CommandLine environment() {
    CommandLine c;
    c.defaultRecordFolder = "/home/anna/.local/share/melvora";
    c.loginName = "anna";
    c.home = "/home/anna";
    return c;
}

TEST(RecordSettings, FolderAndPupilFromEachPlace) {
    const SettingsFile user{"/u/melvora.conf", "registro=/srv/classe/registro\nalunno=Luca Bianchi\n"};
    const SettingsFile userYes{"/u/melvora.conf", "registro=s\u00ec\n"};
    const SettingsFile userHome{"/u/melvora.conf", "registro=~/registro\n"};
    const SettingsFile system{"/s/melvora.conf", "registro=/srv/scuola\n"};
    const SettingsFile systemOff{"/s/melvora.conf", "registro=no\nalunno=Classe 3B\n"};
    const SettingsFile bad{"/u/melvora.conf", "registro=relativa/cartella\nalunno=\n"};
    struct Case {
        const char* name;
        std::optional<std::string> folder;  // on the command line
        std::optional<std::string> pupil;
        std::vector<SettingsFile> files;
        RecordChoices expected;
        std::size_t warnings;
    };
    const std::vector<Case> cases = {
        {"nothing anywhere: no record", {}, {}, {}, {"", "anna"}, 0},
        {"the command line's folder", "/mnt/registro", {}, {}, {"/mnt/registro", "anna"}, 0},
        {"sì on the command line is the default folder",
         "s\u00ec",
         {},
         {},
         {"/home/anna/.local/share/melvora", "anna"},
         0},
        {"the user's file: folder and pupil",
         {},
         {},
         {user, system},
         {"/srv/classe/registro", "Luca Bianchi"},
         0},
        {"sì in a file", {}, {}, {userYes}, {"/home/anna/.local/share/melvora", "anna"}, 0},
        {"~/ in a file is the home folder", {}, {}, {userHome}, {"/home/anna/registro", "anna"}, 0},
        {"the system's file alone", {}, {}, {system}, {"/srv/scuola", "anna"}, 0},
        {"the user's no over the system's folder",
         {},
         {},
         {{"/u/melvora.conf", "registro=no\n"}, system},
         {"", "anna"},
         0},
        {"the system's no and a class name", {}, {}, {systemOff}, {"", "Classe 3B"}, 0},
        {"the command line over the files", "/mnt/r", "Giulia", {user}, {"/mnt/r", "Giulia"}, 0},
        {"a relative folder and an empty pupil are ignored, reported",
         {},
         {},
         {bad, system},
         {"/srv/scuola", "anna"},
         2},
    };
    for (const Case& c : cases) {
        CommandLine line = environment();
        line.recordFolder = c.folder;
        line.pupil = c.pupil;
        const Outcome out = choose(line, c.files);
        EXPECT_TRUE(out.error.empty()) << c.name << ": " << out.error;
        EXPECT_EQ(out.record, c.expected) << c.name << ": " << out.record.folder << " / " << out.record.pupil;
        EXPECT_EQ(out.warnings.size(), c.warnings) << c.name;
        EXPECT_EQ(out.choices, TeacherChoices{}) << c.name << ": nothing else changes";
    }
}

TEST(RecordSettings, BadCommandLineValuesStopTheProgram) {
    for (const auto& [folder, pupil, option] :
         std::vector<std::tuple<std::optional<std::string>, std::optional<std::string>, std::string>>{
             {"cartella", {}, "--registro"}, {"", {}, "--registro"}, {{}, "  ", "--alunno"}}) {
        CommandLine line = environment();
        line.recordFolder = folder;
        line.pupil = pupil;
        const Outcome out = choose(line, {});
        EXPECT_NE(out.error.find(option), std::string::npos) << out.error;
        EXPECT_EQ(out.error.find('\n'), std::string::npos) << out.error;
    }
}

TEST(RecordSettings, TheOtherKeysAreStillKnown) {
    const Outcome out = choose(environment(), {{"/u/melvora.conf", "registri=s\u00ec\n"}});
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_NE(out.warnings[0].find("registro"), std::string::npos) << out.warnings[0];
    EXPECT_NE(out.warnings[0].find("alunno"), std::string::npos) << out.warnings[0];
}

}  // namespace
}  // namespace melvora::settings

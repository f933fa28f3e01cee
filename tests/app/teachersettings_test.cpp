#include "app/teachersettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace melvora::settings {
namespace {

// Seconds as a teacher may type them, with what they come to.
TEST(TeacherSettings, ScanSecondsAcceptOnlyAPaceFromHalfASecondToTen) {
    struct Case {
        const char* text;
        std::optional<int> ms;
    };
    const Case cases[] = {
        {"1.5", 1500},
        {"1,5", 1500},
        {" 2 ", 2000},
        {"0.5", 500},
        {"0,5", 500},
        {"10", 10000},
        {"10,000", 10000},
        {"1.25", 1250},
        {"3.", 3000},
        {".75", 750},
        {"7,1230", 7123},
        {"0.499", std::nullopt},
        {"0,4", std::nullopt},
        {"10.001", std::nullopt},
        {"11", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5s", std::nullopt},
        {"-1", std::nullopt},
        {"+2", std::nullopt},
        {"1.5.2", std::nullopt},
        {"1,,5", std::nullopt},
        {"1e1", std::nullopt},
        {".", std::nullopt},
        {"2.0001", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseScanSeconds(c.text), c.ms) << '"' << c.text << '"';
}

TEST(TeacherSettings, YesAndNoInItalianAndInTheUsualWays) {
    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    const Case cases[] = {
        {"s\u00ec", true},     {"S\u00cc", true},       {"si", true},
        {"SI", true},          {"true", true},          {" 1 ", true},
        {"on", true},          {"yes", true},           {"Vero", true},
        {"no", false},         {"No", false},           {"false", false},
        {"0", false},          {"off", false},          {"falso", false},
        {"", std::nullopt},    {"forse", std::nullopt}, {"2", std::nullopt},
        {"sii", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseYesNo(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(TeacherSettings, TheGeneralSectionOfAnIniFile) {
    const auto keys = generalSection(
        "; a classroom's settings\r\n"
        "top = 1\n"
        "[Altro]\n"
        "voce = no\n"
        "[General]\n"
        "  Scansione-Automatica =  \"1,5\" \r\n"
        "# voce = no\n"
        "voce=s\u00ec\n"
        "senza uguale\n"
        "[general]\n"
        "vuota=\n");
    const std::map<std::string, std::string> expected{
        {"top", "1"}, {"scansione-automatica", "1,5"}, {"voce", "s\u00ec"}, {"vuota", ""}};
    EXPECT_EQ(keys, expected);
}

TEST(TeacherSettings, WhereTheFilesAreLookedFor) {
    struct Case {
        const char* configHome;
        const char* home;
        const char* configDirs;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {nullptr,
         "/home/anna",
         nullptr,
         {"/home/anna/.config/melvora/melvora.conf", "/etc/xdg/melvora/melvora.conf"}},
        {"/cfg", "/home/anna", "", {"/cfg/melvora/melvora.conf", "/etc/xdg/melvora/melvora.conf"}},
        {"relative",
         "/home/anna",
         "/a:b:/c",
         {"/home/anna/.config/melvora/melvora.conf", "/a/melvora/melvora.conf", "/c/melvora/melvora.conf"}},
        {nullptr, nullptr, nullptr, {"/etc/xdg/melvora/melvora.conf"}},
    };
    for (const Case& c : cases) EXPECT_EQ(settingsFiles(c.configHome, c.home, c.configDirs), c.files);
}

CommandLine given(const char* seconds) {
    CommandLine c;
    c.scanSeconds = seconds;
    return c;
}
CommandLine voiceOnly() {
    CommandLine c;
    c.voice = true;
    return c;
}

// The command line over the user's file over the system's; a bad value in a
// file is ignored with one warning, a bad value on the command line stops.
TEST(TeacherSettings, WhoWinsAndWhatIsSaidAboutBadValues) {
    const SettingsFile user{"/u/melvora.conf", "[General]\nscansione-automatica=2\n"};
    const SettingsFile userBad{"/u/melvora.conf", "[General]\nscansione-automatica=presto\nvoce=forse\n"};
    const SettingsFile system{"/s/melvora.conf", "[General]\nscansione-automatica=3,5\nvoce=true\n"};
    const SettingsFile typo{"/s/melvora.conf", "[General]\nscansione_automatica=3\n"};
    struct Case {
        const char* name;
        CommandLine commandLine;
        std::vector<SettingsFile> files;
        TeacherChoices choices;
        std::size_t warnings;
    };
    const std::vector<Case> cases = {
        {"nothing anywhere: the program as it always was", {}, {}, {0, false}, 0},
        {"the system's file alone", {}, {system}, {3500, true}, 0},
        {"the user's file over the system's", {}, {user, system}, {2000, true}, 0},
        {"the command line over both", given("1,5"), {user, system}, {1500, true}, 0},
        {"the voice from the command line", voiceOnly(), {user}, {2000, true}, 0},
        {"a bad user value falls back to the system's", {}, {userBad, system}, {3500, true}, 2},
        {"a bad value alone is simply off", {}, {userBad}, {0, false}, 2},
        {"a file's bad value is still reported under a command-line one",
         given("1"),
         {userBad},
         {1000, false},
         2},
        {"a misspelt key is reported", {}, {typo}, {0, false}, 1},
    };
    for (const Case& c : cases) {
        const Outcome out = choose(c.commandLine, c.files);
        EXPECT_EQ(out.choices, c.choices) << c.name;
        EXPECT_EQ(out.warnings.size(), c.warnings) << c.name;
        EXPECT_TRUE(out.error.empty()) << c.name;
        for (const std::string& w : out.warnings) {
            EXPECT_EQ(w.find('\n'), std::string::npos) << w;
            EXPECT_NE(w.find("/melvora.conf"), std::string::npos) << "names the file: " << w;
        }
    }
}

TEST(TeacherSettings, ABadCommandLineValueIsOneLineNamingTheOptionAndWhatItAccepts) {
    const SettingsFile system{"/s/melvora.conf", "voce=forse\n"};
    CommandLine bad = given("0,2");
    bad.voice = true;
    const Outcome out = choose(bad, {system});
    EXPECT_EQ(out.error.find('\n'), std::string::npos);
    EXPECT_NE(out.error.find("--scansione-automatica"), std::string::npos) << out.error;
    EXPECT_NE(out.error.find("0,2"), std::string::npos) << out.error;
    EXPECT_NE(out.error.find("da 0,5 a 10"), std::string::npos) << out.error;
    EXPECT_TRUE(out.warnings.empty()) << "the program stops before the files matter";
}

// The ways in for other bodies: dwell seconds, switch names, and the two
// timings in whole milliseconds, as a teacher may write them.
TEST(TeacherSettings, DwellSwitchesAndTimingsAcceptOnlyWhatTheyShould) {
    struct Seconds {
        const char* text;
        std::optional<int> ms;
    };
    for (const Seconds& c :
         {Seconds{"1", 1000}, Seconds{"0,5", 500}, Seconds{"5", 5000}, Seconds{"2.25", 2250},
          Seconds{"0.4", std::nullopt}, Seconds{"5.001", std::nullopt}, Seconds{"", std::nullopt},
          Seconds{"uno", std::nullopt}})
        EXPECT_EQ(parseDwellSeconds(c.text), c.ms) << '"' << c.text << '"';

    struct Milliseconds {
        const char* text;
        int max;
        std::optional<int> ms;
    };
    for (const Milliseconds& c :
         {Milliseconds{"0", 2000, 0}, Milliseconds{" 250 ", 2000, 250}, Milliseconds{"2000", 2000, 2000},
          Milliseconds{"2001", 2000, std::nullopt}, Milliseconds{"3000", 3000, 3000},
          Milliseconds{"-5", 3000, std::nullopt}, Milliseconds{"1.5", 3000, std::nullopt},
          Milliseconds{"", 3000, std::nullopt}, Milliseconds{"99999999999", 3000, std::nullopt}})
        EXPECT_EQ(parseMilliseconds(c.text, c.max), c.ms) << '"' << c.text << '"';

    using Names = std::vector<std::string>;
    struct Switches {
        const char* text;
        std::optional<Names> names;
    };
    for (const Switches& c : {
             Switches{"F7", Names{"F7"}},
             Switches{"f7,f8", Names{"F7", "F8"}},
             Switches{"1, 2", Names{"1", "2"}},
             Switches{"space", Names{"Space"}},
             Switches{"Return,Space", Names{"Return", "Space"}},
             Switches{"CLIC", Names{"clic"}},
             Switches{"a", Names{"A"}},
             Switches{"F12", Names{"F12"}},
             Switches{"F13", std::nullopt},
             Switches{"F7,F7", std::nullopt},
             Switches{"1,2,3", std::nullopt},
             Switches{"", std::nullopt},
             Switches{",", std::nullopt},
             Switches{"F7,", std::nullopt},
             Switches{"Invio", std::nullopt},
             Switches{"Ctrl+F7", std::nullopt},
         })
        EXPECT_EQ(parseSwitches(c.text), c.names) << '"' << c.text << '"';
}

TEST(TeacherSettings, DwellSwitchesAndTimingsFromTheFilesAndTheCommandLine) {
    const SettingsFile user{
        "/u/melvora.conf", "[General]\nsosta=1,5\ninterruttore=F7\ntempo-accettazione=300\npausa-dopo=800\n"};
    const SettingsFile userBad{
        "/u/melvora.conf",
        "[General]\nsosta=10\ninterruttore=F7,F99\ntempo-accettazione=lungo\npausa-dopo=-1\n"};
    const SettingsFile system{"/s/melvora.conf", "[General]\nsosta=2\ninterruttore=1,2\n"};
    CommandLine line;
    line.dwellSeconds = "1";
    line.switches = "clic";
    line.acceptanceMs = "0";

    Outcome out = choose({}, {user, system});
    EXPECT_EQ(out.choices.dwellMs, 1500);
    EXPECT_EQ(out.choices.switches, std::vector<std::string>{"F7"});
    EXPECT_EQ(out.choices.acceptanceMs, 300);
    EXPECT_EQ(out.choices.pauseAfterMs, 800);
    EXPECT_TRUE(out.warnings.empty());

    out = choose(line, {user, system});
    EXPECT_EQ(out.choices.dwellMs, 1000);
    EXPECT_EQ(out.choices.switches, std::vector<std::string>{"clic"});
    EXPECT_EQ(out.choices.acceptanceMs, 0);
    EXPECT_EQ(out.choices.pauseAfterMs, 800);

    out = choose({}, {userBad, system});
    EXPECT_EQ(out.choices.dwellMs, 2000);
    EXPECT_EQ(out.choices.switches, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(out.choices.acceptanceMs, 0);
    EXPECT_EQ(out.choices.pauseAfterMs, 0);
    EXPECT_EQ(out.warnings.size(), 4u);

    // Nothing chosen anywhere: all of it off.
    EXPECT_EQ(choose({}, {}).choices, TeacherChoices{});
}

TEST(TeacherSettings, ABadSwitchNameOrTimingIsOneLineNamingTheOptionAndWhatItAccepts) {
    struct Case {
        std::optional<std::string> CommandLine::*option;
        const char* value;
        const char* named;
        const char* accepts;
    };
    const Case cases[] = {
        {&CommandLine::switches, "F99", "--interruttore", "F1...F12, Space, Return"},
        {&CommandLine::switches, "F7,F7", "--interruttore", "clic"},
        {&CommandLine::dwellSeconds, "9", "--sosta", "da 0,5 a 5"},
        {&CommandLine::acceptanceMs, "2500", "--tempo-accettazione", "da 0 a 2000"},
        {&CommandLine::pauseMs, "mezzo", "--pausa-dopo", "da 0 a 3000"},
    };
    for (const Case& c : cases) {
        CommandLine bad;
        bad.*c.option = c.value;
        const Outcome out = choose(bad, {});
        EXPECT_EQ(out.error.find('\n'), std::string::npos) << out.error;
        EXPECT_NE(out.error.find(c.named), std::string::npos) << out.error;
        EXPECT_NE(out.error.find(c.value), std::string::npos) << out.error;
        EXPECT_NE(out.error.find(c.accepts), std::string::npos) << out.error;
    }
}

TEST(TeacherSettings, OnlyTheFilesThatExistAreRead) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("melvora-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto present = (dir / "present.conf").string();
    std::ofstream(present) << "voce=1\n";
    const auto files = readSettingsFiles({(dir / "absent.conf").string(), present});
    std::filesystem::remove_all(dir);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].path, present);
    EXPECT_EQ(files[0].text, "voce=1\n");
}

}  // namespace
}  // namespace melvora::settings

// What the command line asks for, and its mistakes.
#include <gtest/gtest.h>

#include "app/teachersettings.h"
#include "app/teachersettingsfixture.h"

namespace melvora::settings::settingstest {
namespace {

// What each command line asks for; every mistake is one Italian line that
// names what was typed, and the program does not start.
TEST(TeacherSettings, TheCommandLine) {
    // A row that leaves out platform expects an empty one, so the rows that don't mention it also
    // prove that nothing sets it by accident.
    struct Case {
        std::vector<std::string> arguments;
        Given given;
        std::vector<std::string> errorNames;  // empty: no error
        const char* platform = "";
    };
    // A bare --voce counts as "sì", and it does not take a following option as its value:
    // "--voce", "--scala=2" gives both. The other two options need a value, so "--scala", "--voce"
    // is an error, not a scale called "--voce". One dash works like two, and "-platform",
    // "--display" and "-reverse" pass without becoming settings. Values are kept as typed, so
    // "1,5" stays "1,5" here.
    const std::vector<Case> cases = {
        {{}, {}, {}},
        {{"--voce"}, {{"voce", "s\u00ec"}}, {}},
        {{"--voce=no"}, {{"voce", "no"}}, {}},
        {{"--voce", "s\u00ec", "--scala", "1,5"}, {{"voce", "s\u00ec"}, {"scala", "1,5"}}, {}},
        {{"--voce", "--scala=2"}, {{"voce", "s\u00ec"}, {"scala", "2"}}, {}},
        {{"-voce", "falso"}, {{"voce", "falso"}}, {}},
        {{"--scansione-automatica", "1.5"}, {{"scansione-automatica", "1.5"}}, {}},
        {{"--scansione-automatica=no"}, {{"scansione-automatica", "no"}}, {}},
        {{"-platform", "offscreen", "--voce"}, {{"voce", "s\u00ec"}}, {}, "offscreen"},
        {{"--display", ":3", "-reverse"}, {}, {}},
        {{"--scansione-automatica"}, {}, {"manca il valore dopo --scansione-automatica", "da 0,5 a 10"}},
        {{"--scala", "--voce"}, {}, {"manca il valore dopo --scala", "da 1 a 3"}},
        {{"--scala", "5"}, {}, {"--scala", "\"5\"", "da 1 a 3"}},
        {{"--scala", "-2"}, {}, {"--scala", "\"-2\""}},
        {{"--voce=forse"}, {}, {"--voce", "\"forse\"", "s\u00ec oppure no"}},
        {{"--voce", "--scala", "9"}, {}, {"--scala", "\"9\""}},
        {{"--nonsense"}, {}, {"opzione sconosciuta: --nonsense"}},
        {{"extra-argument"}, {}, {"argomento inatteso: extra-argument"}},
        {{"--", "extra"}, {}, {"argomento inatteso: extra"}},
        {{"--help=3"}, {}, {"--help non vuole un valore", "\"3\""}},
        {{"-platform"}, {}, {"manca il valore dopo -platform"}},
        {{"--sync=1"}, {}, {"--sync non vuole un valore"}},
        {{"--voce=\x1b]0;x\x07"}, {}, {"--voce", "\\x1B]0;x\\x07"}},
        {{"--\x1b[2J"}, {}, {"opzione sconosciuta: --\\x1B[2J"}},
    };
    for (const Case& c : cases) {
        // Some arguments hold escape bytes, so the label goes through printable to keep a failure
        // message from driving the terminal that shows it.
        std::string label;
        for (const std::string& a : c.arguments) label += printable(a) + ' ';
        const CommandLine line = parseCommandLine(c.arguments);
        // The error is compared first, so an unexpected mistake is reported with its own text
        // before the settings that differ because of it.
        if (c.errorNames.empty()) {
            EXPECT_EQ(line.error, "") << label;
            EXPECT_EQ(line.given, c.given) << label;
            EXPECT_EQ(line.platform, c.platform) << label;
            continue;
        }
        // An error drops the whole line: in "--voce", "--scala", "9" the valid --voce is not kept
        // either.
        EXPECT_TRUE(line.given.empty()) << label;
        EXPECT_FALSE(hasControlBytes(line.error)) << label << line.error;
        // Only fragments are looked for, in any position, so the wording around them can change
        // while the option, the typed value and the accepted range must stay.
        for (const std::string& name : c.errorNames)
            EXPECT_NE(line.error.find(name), std::string::npos) << label << "-> " << line.error;
    }
    // All three flags are compared in each row, so an option that also switched on another one
    // would fail. The last row shows that --impostazioni can stand beside a setting without an
    // error.
    for (const auto& [arguments, help, version, report] :
         std::vector<std::tuple<std::vector<std::string>, bool, bool, bool>>{
             {{"-h"}, true, false, false},
             {{"--help"}, true, false, false},
             {{"-v"}, false, true, false},
             {{"--version"}, false, true, false},
             {{"--impostazioni", "--voce=no"}, false, false, true},
         }) {
        const CommandLine line = parseCommandLine(arguments);
        EXPECT_EQ(line.help, help) << arguments[0];
        EXPECT_EQ(line.version, version) << arguments[0];
        EXPECT_EQ(line.showSettings, report) << arguments[0];
        EXPECT_EQ(line.error, "") << arguments[0];
    }
}

TEST(TeacherSettings, ABadSwitchNameOrTimingIsOneLineNamingTheOptionAndWhatItAccepts) {
    struct Case {
        const char* option;
        const char* value;
        const char* accepts;
    };
    // Each value fails in its own way: a key beyond F12, the same key twice, a number above its
    // range (9 against 5, 2500 against 2000) and a word where a number belongs.
    const Case cases[] = {
        {"--interruttore", "F99", "F1...F12, Space, Return"},
        {"--interruttore", "F7,F7", "clic"},
        {"--sosta", "9", "da 0,5 a 5"},
        {"--tempo-accettazione", "2500", "da 0 a 2000"},
        {"--pausa-dopo", "mezzo", "da 0 a 3000"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine({c.option, c.value});
        // A line break would split the message, so its absence is checked apart from the three
        // fragments that follow.
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
        EXPECT_NE(line.error.find(c.option), std::string::npos) << line.error;
        EXPECT_NE(line.error.find(c.value), std::string::npos) << line.error;
        EXPECT_NE(line.error.find(c.accepts), std::string::npos) << line.error;
        EXPECT_TRUE(line.given.empty());
    }
}

}  // namespace
}  // namespace melvora::settings::settingstest

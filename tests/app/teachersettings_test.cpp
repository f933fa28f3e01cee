/*
 * Checks how a teacher's settings are parsed, merged and reported, from single values up to the
 * whole outcome. The value parsers return an optional that is empty for refused text.
 * parseCommandLine turns arguments into key and value pairs, and choose merges such pairs with
 * files listed from highest to lowest priority. Its Outcome carries the choices, their origins and
 * the problems, which settingsReport and startupProblems then turn into text. The files are built
 * in memory by file(), and the tests share no changing state, so their order doesn't matter.
 */
#include "app/teachersettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace melvora::settings {
namespace {

// Seconds as a teacher may type them, with what they come to.
TEST(TeacherSettings, ScanSecondsAcceptOnlyAPaceFromHalfASecondToTen) {
    // An empty ms means that the text must be refused; it is not the same as 0.
    struct Case {
        const char* text;
        std::optional<int> ms;
    };
    // Comma and point both mark decimals, so "10,000" is ten seconds and not ten thousand. Up to a
    // whole millisecond counts: "7,1230" is 7123 because the fourth decimal is zero, while
    // "2.0001" is refused rather than rounded. Both ends of the range belong to it, so "0.5" and
    // "10" pass while "0.499" and "10.001" don't. Signs, exponents and trailing letters are
    // refused, and so is a number too large for an int.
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
        {"0000001", 1000},
        {"001,5", 1500},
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
    // The quotes around the text make the empty and the blank case visible in a failure message.
    for (const Case& c : cases) EXPECT_EQ(parseScanSeconds(c.text), c.ms) << '"' << c.text << '"';
}

TEST(TeacherSettings, YesAndNoInItalianAndInTheUsualWays) {
    // Three results are possible: true, false and no answer. Text that is not understood must stay
    // apart from false, or a typing mistake would count as a no.
    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    // Case is ignored for the accented letter too, so "SÌ" counts as "sì". Blanks around a word
    // are dropped, but the word must match whole: "sii" is not "si", and of the digits tried here
    // 2 has no meaning.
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

TEST(TeacherSettings, ScaleFromOneToThree) {
    // The factor is kept as a whole percentage, so 1,25 becomes 125.
    struct Case {
        const char* text;
        std::optional<int> percent;
    };
    // A third decimal passes only when it changes nothing: "3,000" is 300, but "1.255" would need
    // half a percent and is refused. The limits 1 and 3 are both allowed, and "3.01" is already
    // too much.
    const Case cases[] = {
        {"1", 100},
        {"1.5", 150},
        {"1,5", 150},
        {" 2 ", 200},
        {"3", 300},
        {"1,25", 125},
        {"2.50", 250},
        {"001", 100},
        {"3,000", 300},
        {"0.9", std::nullopt},
        {"3.01", std::nullopt},
        {"0", std::nullopt},
        {"4", std::nullopt},
        {"1.255", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"1,5x", std::nullopt},
        {"grande", std::nullopt},
        {"1e0", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseScale(c.text), c.percent) << '"' << c.text << '"';
}

TEST(TeacherSettings, WhereTheFilesAreLookedFor) {
    struct Case {
        const char* configHome;
        const char* home;
        const char* configDirs;
        std::vector<std::string> files;
    };
    // The rows cover an unset variable (null), an empty one and a relative path. A relative "b"
    // within "/a:b:/c" is left out without disturbing its neighbours, and without configHome and
    // home just the system's path remains.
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
    // Precedence is the order of the list, so an exact comparison is needed; the same paths in
    // another order would be wrong.
    for (const Case& c : cases) EXPECT_EQ(settingsFiles(c.configHome, c.home, c.configDirs), c.files);
}

// True for bytes below 0x20, newline included, and for 0x7F. Bytes from 0x80 up pass, because
// accented letters in UTF-8 are made of them.
bool hasControlBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a byte such as 0xC3 is negative and would count as below 0x20
        // without this conversion.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

using Given = std::vector<std::pair<std::string, std::string>>;

// What each command line asks for; every mistake is one Italian line that
// names what was typed, and the program does not start.
TEST(TeacherSettings, TheCommandLine) {
    // One row is a command line with either the pairs it must give or the fragments its error must
    // contain.
    struct Case {
        std::vector<std::string> arguments;
        Given given;
        std::vector<std::string> errorNames;  // empty: no error
        // Most rows leave this out, and then no platform may be reported.
        const char* platform = "";
    };
    // An option that needs a value takes the next argument, but not one that is itself an option:
    // "--scala --voce" lacks a value, whereas "--scala -2" has one that is out of range. A yes/no
    // option may stand alone and then means "sì", so "--voce --scala=2" gives both. One dash works
    // like two. Options such as -platform and --display are accepted with their values but give no
    // pair. After "--" an argument is still unexpected.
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
        // Some arguments hold escape sequences, so the label goes through printable before it can
        // reach the terminal in a failure message.
        std::string label;
        for (const std::string& a : c.arguments) label += printable(a) + ' ';
        const CommandLine line = parseCommandLine(c.arguments);
        // Rows without an expected error are checked for their exact result, then skip the error
        // checks below.
        if (c.errorNames.empty()) {
            EXPECT_EQ(line.error, "") << label;
            EXPECT_EQ(line.given, c.given) << label;
            EXPECT_EQ(line.platform, c.platform) << label;
            continue;
        }
        // One mistake drops everything: in "--voce --scala 9" the voice option was good, yet
        // nothing is handed on.
        EXPECT_TRUE(line.given.empty()) << label;
        // The error repeats what was typed, so its bytes must be escaped; newline counts here too,
        // which keeps the error on one line.
        EXPECT_FALSE(hasControlBytes(line.error)) << label << line.error;
        for (const std::string& name : c.errorNames)
            EXPECT_NE(line.error.find(name), std::string::npos) << label << "-> " << line.error;
    }
    // The three flags are separate, and each row expects just one of them to be set. The last row
    // adds --voce=no to show that the report can be asked for along with other options.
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

// Builds a settings file without touching the disk. State and role keep the defaults of
// SettingsFile, so a test that needs a missing or refused file has to fill in the struct itself.
// The path must not be null, as it is assigned to a std::string.
SettingsFile file(const char* path, std::string text) {
    SettingsFile f;
    f.path = path;
    f.text = std::move(text);
    return f;
}

// Fields not named here keep their defaults. Because the tests compare the whole struct, an
// expected value built this way also demands that no other choice has changed. A scanMs of 0 means
// that scanning is off, and a scale of 100 is the normal size.
TeacherChoices choicesOf(int scanMs, bool voice, int scale = 100) {
    TeacherChoices c;
    c.scanStepMs = scanMs;
    c.voice = voice;
    c.scalePercent = scale;
    return c;
}
// Kept apart from choicesOf so that the high-contrast cases also demand voice, scanning and scale
// at their defaults.
TeacherChoices highContrast(bool on) {
    TeacherChoices c;
    c.highContrast = on;
    return c;
}

// What a teacher may write, what comes of it and which problems are named.
TEST(TeacherSettings, WhatTheFilesSayAndWhoWins) {
    // Sets three choices, to 3500 ms, voice on and 200 percent, none of them a default. An
    // expected result with one of these numbers therefore shows where the search through the files
    // ended.
    const SettingsFile system =
        file("/s/melvora.conf", "[Generale]\nscansione-automatica=3,5\nvoce=s\u00ec\nscala=2\n");
    // The name is a full description because it is what a failure prints.
    struct Case {
        const char* name;
        Given commandLine;
        std::vector<SettingsFile> files;
        TeacherChoices choices;
        // One inner list for each expected problem, in the order in which they are reported; each
        // string is a fragment to be found, so the rest of the wording may change.
        std::vector<std::vector<std::string>> problems;  // what each problem line names
    };
    // Within one file the first good value stays. After voce=sì a voce=no is named as a duplicate,
    // but after scala=9 a scala=2 is simply used, since a refused value doesn't take the place.
    // Keys are turned to lower case before they are shown, which is why "[2J" comes back as "[2j".
    // The literals with control bytes are split because a hex escape runs on: "\x07ce" would read
    // c and e as further digits.
    const std::vector<Case> cases = {
        {"nothing anywhere: the program as it always was", {}, {}, choicesOf(0, false), {}},
        {"the system's file alone", {}, {system}, choicesOf(3500, true, 200), {}},
        {"the English section name", {}, {file("/u", "[General]\nvoce=1\n")}, choicesOf(0, true), {}},
        {"keys before any section", {}, {file("/u", "voce=vero\n")}, choicesOf(0, true), {}},
        {"a byte-order mark and Windows line ends",
         {},
         {file("/u",
               "\xEF\xBB\xBF[Generale]\r\nscansione-automatica = \"1,5\"\r\nvoce=S\u00cc\r\nscala=1.5\r\n")},
         choicesOf(1500, true, 150),
         {}},
        {"a byte-order mark before a key", {}, {file("/u", "\xEF\xBB\xBFvoce=si\n")}, choicesOf(0, true), {}},
        {"comments and blank lines",
         {},
         {file("/u", "; a\n# voce=s\u00ec\n\n   \nvoce=no\n")},
         choicesOf(0, false),
         {}},
        {"the user's file over the system's, key by key",
         {},
         {file("/u", "[Generale]\nscala=1,5\nvoce=no\n"), system},
         choicesOf(3500, false, 150),
         {}},
        {"the user's no turns off the system's scanning",
         {},
         {file("/u", "scansione-automatica=no\n"), system},
         choicesOf(0, true, 200),
         {}},
        {"--voce=no beats both files",
         {{"voce", "no"}},
         {file("/u", "voce=s\u00ec\n"), system},
         choicesOf(3500, false, 200),
         {}},
        {"high contrast from the system's file",
         {},
         {file("/s", "alto-contrasto=s\u00ec\n")},
         highContrast(true),
         {}},
        {"the user's no over the system's yes for high contrast",
         {},
         {file("/u", "alto-contrasto=no\n"), file("/s", "alto-contrasto=s\u00ec\n")},
         highContrast(false),
         {}},
        {"--alto-contrasto over a file's no",
         {{"alto-contrasto", "s\u00ec"}},
         {file("/u", "alto-contrasto=no\n")},
         highContrast(true),
         {}},
        {"a bad high-contrast value is named and falls back",
         {},
         {file("/u", "alto-contrasto=forte\n"), file("/s", "alto-contrasto=s\u00ec\n")},
         highContrast(true),
         {{"/u, riga 1", "\"forte\""}}},
        {"the last of the same option on the command line",
         {{"voce", "s\u00ec"}, {"voce", "no"}, {"scala", "3"}},
         {},
         choicesOf(0, false, 300),
         {}},
        {"a duplicate is named and the first stays",
         {},
         {file("/u", "voce=s\u00ec\nvoce=no\n")},
         choicesOf(0, true),
         {{"/u, riga 2", "voce", "riga 1"}}},
        {"a later bad value is named and the good one stays",
         {},
         {file("/u", "scala=2\nscala=9\n")},
         choicesOf(0, false, 200),
         {{"/u, riga 2", "scala=\"9\"", "da 1 a 3", "resta il valore della riga 1"}}},
        {"a bad value before a good one",
         {},
         {file("/u", "scala=9\nscala=2\n")},
         choicesOf(0, false, 200),
         {{"/u, riga 1", "\"9\""}}},
        {"a bad user value falls back to the system's",
         {},
         {file("/u", "[Generale]\nscansione-automatica=presto\nvoce=forse\n"), system},
         choicesOf(3500, true, 200),
         {{"riga 2", "\"presto\"", "da 0,5 a 10"}, {"riga 3", "\"forse\"", "s\u00ec oppure no"}}},
        {"a file's bad value is still named under a command-line one",
         {{"scansione-automatica", "1"}},
         {file("/u", "scansione-automatica=presto\n")},
         choicesOf(1000, false),
         {{"\"presto\""}}},
        {"a misspelt key",
         {},
         {file("/u", "scansione_automatica=3\n")},
         choicesOf(0, false),
         {{"/u, riga 1", "\"scansione_automatica\"",
           "scansione-automatica, voce, scala, alto-contrasto, registro, alunno, sosta, interruttore, "
           "tempo-accettazione, pausa-dopo, scansione-righe, giri e attesa-primo"}}},
        {"another section is not read, and said so",
         {},
         {file("/u", "[Altro]\nvoce=s\u00ec\n[Generale]\nscala=2\n")},
         choicesOf(0, false, 200),
         {{"riga 1", "[Altro]", "[Generale]"}}},
        {"a line that is no key=value",
         {},
         {file("/u", "voce\n")},
         choicesOf(0, false),
         {{"\"voce\"", "chiave=valore"}}},
        {"control bytes are shown escaped",
         {},
         {file("/u",
               "vo\x1b[2J\x07"
               "ce=1\nvoce=\x9b\xc2\x9b"
               "1\n")},
         choicesOf(0, false),
         {{"vo\\x1B[2j\\x07ce"}, {"\\x9B\\xC2\\x9B1"}}},
        {"a file that could not be read is named",
         {},
         {SettingsFile{"/u/melvora.conf", SettingsFile::State::Refused, "",
                       "non si pu\u00f2 leggere (permesso negato)"},
          system},
         choicesOf(3500, true, 200),
         {{"/u/melvora.conf", "permesso negato"}}},
        {"a file that is not there is no problem",
         {},
         {SettingsFile{"/u/melvora.conf", SettingsFile::State::Absent, "", ""}},
         choicesOf(0, false),
         {}},
    };
    // Every case runs even after an EXPECT fails, so one run shows all the rows that are wrong;
    // only a wrong number of problems ends the test.
    for (const Case& c : cases) {
        const Outcome out = choose(c.commandLine, c.files);
        EXPECT_EQ(out.error, "") << c.name;
        EXPECT_EQ(out.choices, c.choices) << c.name;
        // Stops here on a different count, since the loop below reads out.problems at each
        // expected index. The message guards against an empty list before it shows the first
        // problem.
        ASSERT_EQ(out.problems.size(), c.problems.size())
            << c.name << ": " << (out.problems.empty() ? "" : out.problems[0]);
        // Problems are matched by position, so their order is checked along with their text.
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_FALSE(hasControlBytes(out.problems[i])) << c.name;
            for (const std::string& name : c.problems[i])
                EXPECT_NE(out.problems[i].find(name), std::string::npos) << c.name << ": " << out.problems[i];
        }
    }
}

TEST(TeacherSettings, WhereEachChoiceCameFrom) {
    // Both files have scala, the upper one with 2 and the lower with 3. Both the second file and
    // the command line have voce, where the command line must win.
    const Outcome out =
        choose({{"voce", "no"}}, {file("/u", "\n\nscala=2\n"), file("/s", "scala=3\nvoce=1\n")});
    // The origins are looked up by the row's position in the table, so a different length would
    // make the lookup below run out of bounds or name the wrong choice.
    ASSERT_EQ(out.origins.size(), choiceRows().size());
    // The result of findChoice is used unchecked; a key missing from the table must not be passed.
    const auto originOf = [&](std::string_view key) { return out.origins[indexOf(*findChoice(key))]; };
    EXPECT_EQ(originOf(scanKey).source, "");
    EXPECT_EQ(originOf(voiceKey).source, "riga di comando");
    EXPECT_EQ(originOf(scaleKey).source, "/u");
    EXPECT_EQ(originOf(scaleKey).line, 3);
    EXPECT_EQ(originText(originOf(scanKey)), "predefinita");
    EXPECT_EQ(originText(originOf(voiceKey)), "dalla riga di comando");
    EXPECT_EQ(originText(originOf(scaleKey)), "dal file /u, riga 3");

    // One more file ahead of the user's is one more entry, and says what it is.
    SettingsFile profile = file("/r/alunni/Anna.conf", "scala=1,5\nsosta=2\n");
    // Only the wording depends on the role. That the profile comes before the user's file is due
    // to its place in the list passed to choose.
    profile.role = "profilo dell'alunno";
    // scala is in all three places and the command line's 3 wins as 300 percent; sosta is in the
    // two files and the profile's 2 wins as 2000 ms.
    const Outcome withProfile = choose({{"scala", "3"}}, {profile, file("/u", "scala=2\nsosta=1\n")});
    EXPECT_EQ(withProfile.choices.scalePercent, 300);
    EXPECT_EQ(withProfile.choices.dwellMs, 2000);
    EXPECT_EQ(originText(withProfile.origins[indexOf(*findChoice(dwellKey))]),
              "dal profilo dell'alunno (/r/alunni/Anna.conf), riga 2");
}

// The ways in for other bodies: dwell seconds, switch names, and the two
// timings in whole milliseconds, as a teacher may write them.
TEST(TeacherSettings, DwellSwitchesAndTimingsAcceptOnlyWhatTheyShould) {
    // Dwell has the same notation as scanning but a narrower range, from 0,5 to 5 seconds, with
    // both ends allowed: 5 gives 5000 and 5.001 is refused.
    struct Seconds {
        const char* text;
        std::optional<int> ms;
    };
    for (const Seconds& c :
         {Seconds{"1", 1000}, Seconds{"0,5", 500}, Seconds{"5", 5000}, Seconds{"2.25", 2250},
          Seconds{"0.4", std::nullopt}, Seconds{"5.001", std::nullopt}, Seconds{"", std::nullopt},
          Seconds{"uno", std::nullopt}})
        EXPECT_EQ(parseDwellSeconds(c.text), c.ms) << '"' << c.text << '"';

    // The upper limit belongs to the row because the two timings differ: 2000 for
    // tempo-accettazione and 3000 for pausa-dopo.
    struct Milliseconds {
        const char* text;
        int max;
        std::optional<int> ms;
    };
    // Here 0 is a good value, not a refusal, and the limit itself is allowed. Decimals are
    // refused, unlike in the options given in seconds. The last number doesn't fit a 32-bit int
    // and must be refused, not cut down to something in range.
    for (const Milliseconds& c :
         {Milliseconds{"0", 2000, 0}, Milliseconds{" 250 ", 2000, 250}, Milliseconds{"2000", 2000, 2000},
          Milliseconds{"2001", 2000, std::nullopt}, Milliseconds{"3000", 3000, 3000},
          Milliseconds{"-5", 3000, std::nullopt}, Milliseconds{"1.5", 3000, std::nullopt},
          Milliseconds{"", 3000, std::nullopt}, Milliseconds{"99999999999", 3000, std::nullopt}})
        EXPECT_EQ(parseMilliseconds(c.text, c.max), c.ms) << '"' << c.text << '"';

    using Names = std::vector<std::string>;
    // The names are kept in the order typed, since the lists are compared element by element.
    struct Switches {
        const char* text;
        std::optional<Names> names;
    };
    // One or two switches are accepted, in any mix of case, and come back in a fixed spelling:
    // "f7" as "F7", "CLIC" as "clic", "a" as "A". Blanks after the comma are dropped. A repeated
    // name, a third one or an empty place, as in "F7,", refuses the whole text. So does a
    // combination such as Ctrl+F7.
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
    // Sets all four options, so with this file on top nothing is taken from the system's.
    const SettingsFile user = file(
        "/u/melvora.conf", "[General]\nsosta=1,5\ninterruttore=F7\ntempo-accettazione=300\npausa-dopo=800\n");
    // The same four keys, each with a value that is refused: 10 is over the 5 seconds allowed, F99
    // is no switch name, "lungo" is no number and -1 is negative.
    const SettingsFile userBad =
        file("/u/melvora.conf",
             "[General]\nsosta=10\ninterruttore=F7,F99\ntempo-accettazione=lungo\npausa-dopo=-1\n");
    // Has no timings, so a refused tempo-accettazione or pausa-dopo finds nothing below it but the
    // default.
    const SettingsFile system = file("/s/melvora.conf", "[General]\nsosta=2\ninterruttore=1,2\n");
    // Leaves pausa-dopo out on purpose, to show that the command line also wins key by key.
    const Given line = {{"sosta", "1"}, {"interruttore", "clic"}, {"tempo-accettazione", "0"}};

    Outcome out = choose({}, {user, system});
    EXPECT_EQ(out.choices.dwellMs, 1500);
    EXPECT_EQ(out.choices.switches, std::vector<std::string>{"F7"});
    EXPECT_EQ(out.choices.acceptanceMs, 300);
    EXPECT_EQ(out.choices.pauseAfterMs, 800);
    EXPECT_TRUE(out.problems.empty());

    out = choose(line, {user, system});
    EXPECT_EQ(out.choices.dwellMs, 1000);
    EXPECT_EQ(out.choices.switches, std::vector<std::string>{"clic"});
    // The 0 from the command line replaces the file's 300; a 0 that was mistaken for "not given"
    // would leave 300 here.
    EXPECT_EQ(out.choices.acceptanceMs, 0);
    EXPECT_EQ(out.choices.pauseAfterMs, 800);

    out = choose({}, {userBad, system});
    EXPECT_EQ(out.choices.dwellMs, 2000);
    // Had the good half of "F7,F99" been kept, F7 would stand here. The list is refused as a whole
    // and the system's two switches take over.
    EXPECT_EQ(out.choices.switches, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(out.choices.acceptanceMs, 0);
    EXPECT_EQ(out.choices.pauseAfterMs, 0);
    // One problem for each refused value, although two of them were made good by the system's
    // file.
    EXPECT_EQ(out.problems.size(), 4u);

    // A file's no turns off a lower file's dwell and switches.
    out = choose({}, {file("/u", "sosta=no\ninterruttore=no\n"), system});
    // The no ends the search just as a number would, so the system's 2 seconds and its switches
    // are not reached.
    EXPECT_EQ(out.choices.dwellMs, 0);
    EXPECT_TRUE(out.choices.switches.empty());

    // Nothing chosen anywhere: all of it off.
    EXPECT_EQ(choose({}, {}).choices, TeacherChoices{});
}

TEST(TeacherSettings, ABadSwitchNameOrTimingIsOneLineNamingTheOptionAndWhatItAccepts) {
    // The text in accepts is a part of the hint that the error must give for this option.
    struct Case {
        const char* option;
        const char* value;
        const char* accepts;
    };
    // "F7,F7" consists of good names and is refused for the repetition alone. The other values are
    // out of range, unknown or no number.
    const Case cases[] = {
        {"--interruttore", "F99", "F1...F12, Space, Return"},
        {"--interruttore", "F7,F7", "clic"},
        {"--sosta", "9", "da 0,5 a 5"},
        {"--tempo-accettazione", "2500", "da 0 a 2000"},
        {"--pausa-dopo", "mezzo", "da 0 a 3000"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine({c.option, c.value});
        // The error must be a single line, with no newline even at its end.
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
        EXPECT_NE(line.error.find(c.option), std::string::npos) << line.error;
        // The values here are short and printable, so the error must show them unchanged.
        EXPECT_NE(line.error.find(c.value), std::string::npos) << line.error;
        EXPECT_NE(line.error.find(c.accepts), std::string::npos) << line.error;
        EXPECT_TRUE(line.given.empty());
    }
}

TEST(TeacherSettings, AHandfulOfProblemsThenTheirCount) {
    std::string text;
    // Fills a file with unknown keys almost up to the size limit. The longest entry, "k99999=1"
    // with its newline, has 9 bytes, so the last one added still fits into the 16 kept free.
    for (int i = 0; i < 100000 && text.size() < maxFileBytes - 16; ++i)
        text += "k" + std::to_string(i) + "=1\n";
    // Each key is different and unknown, so each line becomes a problem of its own and none is a
    // duplicate.
    const Outcome out = choose({}, {file("/u", text)});
    const auto lines = startupProblems(out.problems);
    // The first problemsShown lines appear as they are, followed by one that counts the rest. The
    // ASSERT also ensures that back() below has a line to return.
    ASSERT_EQ(lines.size(), problemsShown + 1);
    const std::string more = "altri " + std::to_string(out.problems.size() - problemsShown) + " problemi";
    EXPECT_NE(lines.back().find(more), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("melvora --impostazioni"), std::string::npos);

    // A list this short is returned as it is, without a counting line.
    EXPECT_EQ(startupProblems({"a", "b"}), (std::vector<std::string>{"a", "b"}));
    // With exactly one problem over the limit the last line has to use the singular.
    EXPECT_EQ(
        startupProblems(std::vector<std::string>(problemsShown + 1, "x")).back().find("un altro problema") !=
            std::string::npos,
        true);
    // No problems means an empty note rather than one that says zero; one problem has its own
    // wording.
    EXPECT_EQ(settingsNote({}), "");
    EXPECT_EQ(settingsNote({"a"}), "Impostazioni: un problema");
    EXPECT_EQ(settingsNote({"a", "b", "c"}), "Impostazioni: 3 problemi");
}

TEST(TeacherSettings, EveryByteShownIsPrintable) {
    // Both fields are std::string rather than const char* so that a text can contain a zero byte.
    struct Case {
        std::string text;
        std::string shown;
    };
    // Good UTF-8 passes unchanged, accents and emoji alike, and other bytes become \xNN. Being
    // well formed is not enough: U+009B is a control character and U+202E reverses the direction
    // of text, so both are escaped. Overlong, cut-off and surrogate sequences are escaped byte by
    // byte. The string with the zero byte states its length of 3, as it would otherwise end after
    // "a". The last row shows the default limit: 60 characters, then three dots on top.
    const Case cases[] = {
        {"voce", "voce"},
        {"s\u00ec, pi\u00f9", "s\u00ec, pi\u00f9"},
        {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},
        {"a\x1b[31mb", "a\\x1B[31mb"},
        {"\a\b\t\r\n", "\\x07\\x08\\x09\\x0D\\x0A"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x7f", "\\x7F"},
        {"\xC2\x9B"
         "2J",
         "\\xC2\\x9B2J"},
        {"\xFF\xFE", "\\xFF\\xFE"},
        {"\xC0\xAF", "\\xC0\\xAF"},
        {"\xE2\x80", "\\xE2\\x80"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"ab\xE2\x80\xAE"
         "cd",
         "ab\\xE2\\x80\\xAEcd"},
        {std::string(70, 'x'), std::string(60, 'x') + "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
    // A limit can be passed in, and the dots are not counted in it: 3 gives "abc...".
    EXPECT_EQ(printable("abcdef", 3), "abc...");
}

// Files made of the pieces a settings file is made of, and of stray bytes:
// whatever they hold, every problem is one printable line, every choice is
// one the options allow, and the report shows nothing that drives a terminal.
TEST(TeacherSettings, NoFileCanPutAControlByteOnTheScreenOrAChoiceOutOfRange) {
    // Keys, section names, separators and values are mixed with harmful bytes so that many texts
    // get past the first checks of the parser. The zero byte is built with a count because the
    // literal "\0" would give an empty string, and the 90 letters exceed the length that printable
    // shows.
    const std::vector<std::string> pieces = {"voce",
                                             "scala",
                                             "scansione-automatica",
                                             "=",
                                             "[",
                                             "]",
                                             "Generale",
                                             "General",
                                             "Altro",
                                             "\n",
                                             "\r\n",
                                             " ",
                                             "\"",
                                             ";",
                                             "#",
                                             "s\u00ec",
                                             "no",
                                             "1,5",
                                             "2",
                                             "0000001",
                                             "\xEF\xBB\xBF",
                                             "\x1b[2J",
                                             "\x07",
                                             "\xC2\x9B",
                                             "\xE2\x80\xAE",
                                             "\xFF",
                                             "\xC0",
                                             std::string(1, '\0'),
                                             std::string(90, 'k')};
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(20261225);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // From 0 to 39 pieces, so the empty file is tried as well.
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            // About one piece in eight is a single byte of any value, which also breaks up the
            // known words and UTF-8 sequences.
            if (random() % 8 == 0)
                text += static_cast<char>(random() % 256);
            else
                text += pieces[random() % pieces.size()];
        }
        const std::vector<SettingsFile> files = {file("/u/melvora.conf", text)};
        const Outcome out = choose({}, files);
        // The failing text is printed escaped and with a longer limit than usual, so that the
        // input can be rebuilt from the message.
        for (const std::string& p : out.problems) ASSERT_FALSE(hasControlBytes(p)) << printable(text, 400);
        for (const std::string& line : startupProblems(out.problems)) ASSERT_FALSE(hasControlBytes(line));
        const std::string report = settingsReport(out, files);
        // hasControlBytes can't be used on the report, which has many lines: newline is the one
        // control byte allowed here.
        ASSERT_TRUE(std::none_of(report.begin(), report.end(), [](char ch) {
            const auto u = static_cast<unsigned char>(ch);
            return ch != '\n' && (u < 0x20 || u == 0x7f);
        })) << printable(text, 400);
        const TeacherChoices& c = out.choices;
        // Besides the range for a pace, 0 is allowed because it stands for scanning turned off.
        ASSERT_TRUE(c.scanStepMs == 0 || (c.scanStepMs >= 500 && c.scanStepMs <= 10000)) << c.scanStepMs;
        ASSERT_TRUE(c.scalePercent >= 100 && c.scalePercent <= 300) << c.scalePercent;
        // The same text now serves as an option name, cut to 30 bytes, and as its value. An empty
        // text is fine, since substr accepts position 0 there. Whether an error results is left
        // open; if there is one, it must be printable.
        const CommandLine line = parseCommandLine({"--" + text.substr(0, 30), text});
        ASSERT_FALSE(hasControlBytes(line.error)) << printable(text, 400);
    }
}

// The report `melvora --impostazioni` prints for a file with three mistakes.
TEST(TeacherSettings, TheReportOfTheChoicesInEffect) {
    const std::vector<SettingsFile> files = {
        file("/home/anna/.config/melvora/melvora.conf",
             "[Generale]\nscansione-automatica=presto\nvoce=s\u00ec\nvoce=no\nscla=2\n"),
        SettingsFile{"/etc/xdg/melvora/melvora.conf", SettingsFile::State::Absent, "", ""},
    };
    // Since scala comes from here and scansione-automatica has no good value anywhere, the report
    // must show a command-line origin, a default and a file origin together.
    const Outcome out = choose({{"scala", "1,5"}}, files);
    const std::string report = settingsReport(out, files);
    // The first three fragments include the padding, so the column where the origins start is
    // checked too.
    for (const char* line : {
             "  scansione-automatica=no     predefinita\n",
             "  voce=s\u00ec                     dal file /home/anna/.config/melvora/melvora.conf, riga 3\n",
             "  scala=1,5                   dalla riga di comando\n",
             "  /home/anna/.config/melvora/melvora.conf: letto\n",
             "  /etc/xdg/melvora/melvora.conf: non c'\u00e8\n",
             "Problemi trovati: 3\n",
             "riga 2: scansione-automatica=\"presto\"",
             "riga 4: voce \u00e8 gi\u00e0 alla riga 3",
             "riga 5: \"scla\" ignorata",
         })
        EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report;
    EXPECT_NE(settingsReport(choose({}, {}), {}).find("Problemi trovati: nessuno."), std::string::npos);
    // Takes each value from shownValue, so the report and the choices in effect can't drift apart.
    // The space at the end stops a short value from matching the start of a longer one.
    for (const Choice& row : choiceRows())
        EXPECT_NE(report.find("\n  " + std::string(row.key) + "=" + shownValue(row, out.choices) + " "),
                  std::string::npos)
            << row.key;
}

TEST(TeacherSettings, TheHelpNamesTheFilesAndEveryKey) {
    const std::string help =
        helpText({"/home/anna/.config/melvora/melvora.conf", "/etc/xdg/melvora/melvora.conf"});
    for (const char* part :
         {"Uso: melvora [opzioni]", "--impostazioni", "/home/anna/.config/melvora/melvora.conf",
          "/etc/xdg/melvora/melvora.conf", "[Generale]", "[General]", "--voce[=s\u00ec|no]",
          "--scala FATTORE", "--scansione-automatica SECONDI"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // Each row of the table must bring its example, its option and its explanation into the help,
    // so a new choice is checked without changing this test.
    for (const Choice& row : choiceRows()) {
        EXPECT_NE(help.find("\n  " + std::string(row.example) + "\n"), std::string::npos);
        // The character after the key tells the two forms apart: "[" where the value may be left
        // out, a space where it is required.
        EXPECT_NE(help.find("  --" + std::string(row.key) + (row.isYesNo() ? "[" : " ")), std::string::npos)
            << row.key;
        // The explanation's first words, before the help wraps it.
        EXPECT_NE(help.find(row.explanation.substr(0, 20)), std::string::npos) << row.key;
    }
}

}  // namespace
}  // namespace melvora::settings

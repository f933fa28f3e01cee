// Where the choices come from: which files, what they say, who wins.
#include <gtest/gtest.h>

#include "app/teachersettings.h"
#include "app/teachersettingsfixture.h"

namespace melvora::settings::settingstest {
namespace {

// The three arguments follow the XDG base directory rules. A null or relative configHome gives way
// to .config under home, and with no home either there is no user file at all. A null or empty
// configDirs means /etc/xdg, and a relative entry in that list is dropped, so "/a:b:/c" yields
// files under /a and /c.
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
    // The vectors are compared whole, so the order counts as well: it is the order of precedence,
    // the user's file before the system's.
    for (const Case& c : cases) EXPECT_EQ(settingsFiles(c.configHome, c.home, c.configDirs), c.files);
}

// What a teacher may write, what comes of it and which problems are named.
TEST(TeacherSettings, WhatTheFilesSayAndWhoWins) {
    // The lower-priority file in many of the cases. By itself it gives 3500 ms (3,5 seconds),
    // voice on and 200 percent, so any of these numbers in an expected result shows that the
    // choice fell through to this file.
    const SettingsFile system =
        file("/s/melvora.conf", "[Generale]\nscansione-automatica=3,5\nvoce=s\u00ec\nscala=2\n");
    // One row is one call of choose: what it is given, the choices that must result and the
    // problems that must be named.
    struct Case {
        const char* name;
        Given commandLine;
        std::vector<SettingsFile> files;
        TeacherChoices choices;
        // The outer list has one entry for each expected problem, in order; the inner one holds
        // fragments that must all occur in that problem's text. An empty outer list means that no
        // problem may be reported.
        std::vector<std::vector<std::string>> problems;  // what each problem line names
    };
    // Files are listed from highest to lowest priority and merged key by key, not file by file.
    // With scala=1,5 and voce=no above the system's file, the scanning pace of 3500 ms still comes
    // from below. An explicit no counts as a value and stops the search, while a bad value is
    // named and the next file down is asked.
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
           "tempo-accettazione, pausa-dopo, scansione-righe, giri, attesa-primo, suono-passo, lingua, "
           "verifiche, spiega-errori, pratica, riaperti e codice"}}},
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
    for (const Case& c : cases) {
        const Outcome out = choose(c.commandLine, c.files);
        // Mistakes in files go to problems and leave error empty, so a damaged file doesn't cost
        // the teacher the settings that can still be read.
        EXPECT_EQ(out.error, "") << c.name;
        EXPECT_EQ(out.choices, c.choices) << c.name;
        // This has to be an ASSERT: the loop below indexes out.problems by the expected count and
        // would read past the end if there were fewer.
        ASSERT_EQ(out.problems.size(), c.problems.size())
            << c.name << ": " << (out.problems.empty() ? "" : out.problems[0]);
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            // The text of a problem quotes what the file held, so stray bytes from the file must
            // already be escaped by now.
            EXPECT_FALSE(hasControlBytes(out.problems[i])) << c.name;
            for (const std::string& name : c.problems[i])
                EXPECT_NE(out.problems[i].find(name), std::string::npos) << c.name << ": " << out.problems[i];
        }
    }
}

// Both files set scala, and voce is set by the second file and by the command line, so each origin
// asserted below is the winner's and not just the only one there.
TEST(TeacherSettings, WhereEachChoiceCameFrom) {
    const Outcome out =
        choose({{"voce", "no"}}, {file("/u", "\n\nscala=2\n"), file("/s", "scala=3\nvoce=1\n")});
    // Origins run parallel to the table of choices, one for each row. The lookup below depends on
    // it.
    ASSERT_EQ(out.origins.size(), choiceRows().size());
    // findChoice is dereferenced without a check, so this may be asked only for keys that are in
    // the table.
    const auto originOf = [&](std::string_view key) { return out.origins[indexOf(*findChoice(key))]; };
    // An empty source marks a choice that nobody made; originText words it as "predefinita".
    EXPECT_EQ(originOf(scanKey).source, "");
    EXPECT_EQ(originOf(voiceKey).source, "riga di comando");
    EXPECT_EQ(originOf(scaleKey).source, "/u");
    EXPECT_EQ(originOf(scaleKey).line, 3);
    EXPECT_EQ(originText(originOf(scanKey)), "predefinita");
    EXPECT_EQ(originText(originOf(voiceKey)), "dalla riga di comando");
    EXPECT_EQ(originText(originOf(scaleKey)), "dal file /u, riga 3");

    // One more file ahead of the user's is one more entry, and says what it is.
    SettingsFile profile = file("/r/alunni/Anna.conf", "scala=1,5\nsosta=2\n");
    // The role changes how the origin is worded, naming the kind of file first and putting its
    // path in brackets. Priority comes from the position in the list, not from the role.
    profile.role = "profilo dell'alunno";
    // For scala the command line's 3 beats both the profile's 1,5 and the user's 2. The command
    // line says nothing of sosta, so there the profile's 2 beats the user's 1.
    const Outcome withProfile = choose({{"scala", "3"}}, {profile, file("/u", "scala=2\nsosta=1\n")});
    EXPECT_EQ(withProfile.choices.scalePercent, 300);
    EXPECT_EQ(withProfile.choices.dwellMs, 2000);
    EXPECT_EQ(originText(withProfile.origins[indexOf(*findChoice(dwellKey))]),
              "dal profilo dell'alunno (/r/alunni/Anna.conf), riga 2");
}

TEST(TeacherSettings, DwellSwitchesAndTimingsFromTheFilesAndTheCommandLine) {
    const SettingsFile user = file(
        "/u/melvora.conf", "[General]\nsosta=1,5\ninterruttore=F7\ntempo-accettazione=300\npausa-dopo=800\n");
    // Each of the four values is wrong in its own way: above the range, one unknown name beside a
    // good one, not a number, and negative.
    const SettingsFile userBad =
        file("/u/melvora.conf",
             "[General]\nsosta=10\ninterruttore=F7,F99\ntempo-accettazione=lungo\npausa-dopo=-1\n");
    const SettingsFile system = file("/s/melvora.conf", "[General]\nsosta=2\ninterruttore=1,2\n");
    // The "0" is a choice like any other: it must replace the user file's 300 and not be taken for
    // a missing value.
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
    EXPECT_EQ(out.choices.acceptanceMs, 0);
    // The command line leaves pausa-dopo out, so the user's 800 remains.
    EXPECT_EQ(out.choices.pauseAfterMs, 800);

    // The system's file has sosta and interruttore, which take over from the refused values. It
    // has neither of the two timings, so those end at their default of 0.
    out = choose({}, {userBad, system});
    EXPECT_EQ(out.choices.dwellMs, 2000);
    // One bad name refuses the whole list: F7 is not kept from "F7,F99", and both switches come
    // from the system's file.
    EXPECT_EQ(out.choices.switches, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(out.choices.acceptanceMs, 0);
    EXPECT_EQ(out.choices.pauseAfterMs, 0);
    EXPECT_EQ(out.problems.size(), 4u);

    // A file's no turns off a lower file's dwell and switches.
    out = choose({}, {file("/u", "sosta=no\ninterruttore=no\n"), system});
    EXPECT_EQ(out.choices.dwellMs, 0);
    EXPECT_TRUE(out.choices.switches.empty());

    // Nothing chosen anywhere: all of it off.
    EXPECT_EQ(choose({}, {}).choices, TeacherChoices{});
}

}  // namespace
}  // namespace melvora::settings::settingstest

// Where the teacher's record is kept and whose it is: from the command line
// and the settings files, "sì" for the default folder, the login name when no
// pupil is named, and a bad value reported as the other settings are.
#include <gtest/gtest.h>

#include "app/teachersettings.h"

namespace melvora::settings {
namespace {

using Given = std::vector<std::pair<std::string, std::string>>;

// Checks how the record's folder and the pupil are settled, by giving choose() the command line's
// pairs, settings files as texts in memory, listed highest first, and the places that stand behind
// "sì" and "~/". A bad value in a file is added to the problems and the next source is used, while
// a bad one on the command line sets the error. The later tests give parseCommandLine raw
// arguments, and check its one-line errors and the fields it fills for the report.
SettingsFile file(const char* path, std::string text) {
    SettingsFile f;
    f.path = path;
    f.text = std::move(text);
    return f;
}

// The home folder comes first and the default record folder second: "~/registro" becomes
// /home/anna/registro, and "sì" becomes /home/anna/.local/share/melvora.
const Places places{"/home/anna", "/home/anna/.local/share/melvora"};

// The folder, and the pupil with the login name "anna" for none.
using Record = std::pair<std::string, std::string>;
// choose() leaves the pupil empty when none is named, and "anna" is put in here in its place. An
// expected "anna" in the table therefore means that no source gave a usable name.
Record recordOf(const Outcome& out) {
    return {out.choices.recordFolder, out.choices.pupil.empty() ? "anna" : out.choices.pupil};
}

TEST(RecordSettings, FolderAndPupilFromEachPlace) {
    const SettingsFile user = file("/u/melvora.conf", "registro=/srv/classe/registro\nalunno=Luca Bianchi\n");
    const SettingsFile system = file("/s/melvora.conf", "registro=/srv/scuola\n");
    struct Case {
        const char* name;
        Given commandLine;
        std::vector<SettingsFile> files;
        Record expected;
        std::size_t problems;
    };
    // "registro=no" is a valid answer: it hides the system's folder and counts no problem. A
    // relative path is refused: it counts as a problem, and the system's /srv/scuola is used. In
    // the last row the literal is split after \x07 because a hex escape takes in all the hex
    // digits that follow, and "ca" would be read as part of it.
    const std::vector<Case> cases = {
        {"nothing anywhere: no record", {}, {}, {"", "anna"}, 0},
        {"the command line's folder", {{"registro", "/mnt/registro"}}, {}, {"/mnt/registro", "anna"}, 0},
        {"sì on the command line is the default folder",
         {{"registro", "s\u00ec"}},
         {},
         {"/home/anna/.local/share/melvora", "anna"},
         0},
        {"the user's file: folder and pupil",
         {},
         {user, system},
         {"/srv/classe/registro", "Luca Bianchi"},
         0},
        {"sì in a file",
         {},
         {file("/u", "registro=s\u00ec\n")},
         {"/home/anna/.local/share/melvora", "anna"},
         0},
        {"~/ in a file is the home folder",
         {},
         {file("/u", "registro=~/registro\n")},
         {"/home/anna/registro", "anna"},
         0},
        {"the system's file alone", {}, {system}, {"/srv/scuola", "anna"}, 0},
        {"the user's no over the system's folder",
         {},
         {file("/u", "registro=no\n"), system},
         {"", "anna"},
         0},
        {"the system's no and a class name",
         {},
         {file("/s", "registro=no\nalunno=Classe 3B\n")},
         {"", "Classe 3B"},
         0},
        {"the command line over the files",
         {{"registro", "/mnt/r"}, {"alunno", "Giulia"}},
         {user},
         {"/mnt/r", "Giulia"},
         0},
        {"a relative folder and an empty pupil are named, the system's folder stays",
         {},
         {file("/u", "registro=relativa/cartella\nalunno=\n"), system},
         {"/srv/scuola", "anna"},
         2},
        {"control bytes in a folder or a name are refused",
         {},
         {file("/u",
               "registro=/srv/\x1b[2Jx\nalunno=Lu\x07"
               "ca\n")},
         {"", "anna"},
         2},
    };
    for (const Case& c : cases) {
        const Outcome out = choose(c.commandLine, c.files, places);
        EXPECT_TRUE(out.error.empty()) << c.name << ": " << out.error;
        EXPECT_EQ(recordOf(out), c.expected)
            << c.name << ": " << recordOf(out).first << " / " << recordOf(out).second;
        EXPECT_EQ(out.problems.size(), c.problems) << c.name;
        // With the two fields under test emptied, the rest must equal the defaults. Comparing the
        // whole struct spares this test a list of the other fields.
        TeacherChoices others = out.choices;
        others.recordFolder.clear();
        others.pupil.clear();
        EXPECT_EQ(others, TeacherChoices{}) << c.name << ": nothing else changes";
    }
}

// Where nobody knows the home folder, "sì" and "~/" lead nowhere: said, and no
// record is kept in a folder nobody chose.
TEST(RecordSettings, WithNoHomeTheDefaultFolderIsNamedAsUnknown) {
    // Both places are empty here, and each file needs a different one: "~/" the home folder, "sì"
    // the default folder. That gives two problems with different words, in the order of the files.
    const Outcome out =
        choose({}, {file("/u", "registro=~/registro\n"), file("/s", "registro=s\u00ec\n")}, {});
    EXPECT_EQ(out.choices.recordFolder, "");
    ASSERT_EQ(out.problems.size(), 2u);
    EXPECT_NE(out.problems[0].find("la cartella personale non si conosce"), std::string::npos)
        << out.problems[0];
    EXPECT_NE(out.problems[1].find("la cartella predefinita non si conosce"), std::string::npos)
        << out.problems[1];
    // The same "sì" that is only a problem in a file is an error on the command line.
    EXPECT_NE(choose({{"registro", "s\u00ec"}}, {}, {}).error, "");
}

TEST(RecordSettings, BadCommandLineValuesStopTheProgram) {
    // The rows are a relative folder, an empty folder, a name of blanks alone, and two options
    // that end the line without their value.
    for (const auto& [arguments, named] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--registro", "cartella"}, "--registro"},
             {{"--registro="}, "--registro"},
             {{"--alunno=  "}, "--alunno"},
             {{"--resoconto"}, "--resoconto"},
             {{"--dal"}, "--dal"},
         }) {
        const CommandLine line = parseCommandLine(arguments);
        // This also fails when there is no error at all, since an empty text does not contain the
        // option's name.
        EXPECT_NE(line.error.find(named), std::string::npos) << arguments[0] << ": " << line.error;
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
    }
}

TEST(RecordSettings, TheReportIsAskedForOnTheCommandLine) {
    // Both ways of giving a value are mixed on purpose: as the next argument, and after "=" in the
    // same one.
    const CommandLine line = parseCommandLine(
        {"--resoconto", "/tmp/r.pdf", "--esporta=/tmp/r.csv", "--dal", "2/3/2026", "--al=2026-03-09"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.reportPdf, "/tmp/r.pdf");
    EXPECT_EQ(line.reportCsv, "/tmp/r.csv");
    // The days are kept as typed, in either form; parsing the command line does not turn them into
    // dates.
    EXPECT_EQ(line.fromDay, "2/3/2026");
    EXPECT_EQ(line.toDay, "2026-03-09");
}

TEST(RecordSettings, TheOtherKeysAreStillKnown) {
    // "registri" is not a known key, even with a value that registro would accept. The one problem
    // reported has to mention the known keys registro and alunno.
    const Outcome out = choose({}, {file("/u/melvora.conf", "registri=s\u00ec\n")});
    ASSERT_EQ(out.problems.size(), 1u);
    EXPECT_NE(out.problems[0].find("registro"), std::string::npos) << out.problems[0];
    EXPECT_NE(out.problems[0].find("alunno"), std::string::npos) << out.problems[0];
}

}  // namespace
}  // namespace melvora::settings

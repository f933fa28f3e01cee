// What the program prints of its settings: --impostazioni and --help.
#include <gtest/gtest.h>

#include "app/teachersettings.h"
#include "app/teachersettingsfixture.h"

namespace melvora::settings::settingstest {
namespace {

// The report `melvora --impostazioni` prints for a file with three mistakes.
TEST(TeacherSettings, TheReportOfTheChoicesInEffect) {
    // The first file holds three mistakes: "presto" is no number of seconds, voce is given twice
    // and scla is no known key. The second file is absent, which the report lists beside the other
    // but doesn't count, so the total stays 3.
    const std::vector<SettingsFile> files = {
        file("/home/anna/.config/melvora/melvora.conf",
             "[Generale]\nscansione-automatica=presto\nvoce=s\u00ec\nvoce=no\nscla=2\n"),
        SettingsFile{"/etc/xdg/melvora/melvora.conf", SettingsFile::State::Absent, "", ""},
    };
    // Giving scala here, and in neither file, puts all three kinds of origin into one report:
    // default, file and command line.
    const Outcome out = choose({{"scala", "1,5"}}, files);
    const std::string report = settingsReport(out, files);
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
    // With no problems the count gives way to the word "nessuno".
    EXPECT_NE(settingsReport(choose({}, {}), {}).find("Problemi trovati: nessuno."), std::string::npos);
    // The newline and the closing space pin down the whole entry: "scala=1 " would not match a
    // line that says "scala=1,5 ".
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
    // Going through the table itself makes a newly added choice fail here until the help shows it.
    for (const Choice& row : choiceRows()) {
        EXPECT_NE(help.find("\n  " + std::string(row.example) + "\n"), std::string::npos);
        // A yes/no option may stand alone, so its value is in brackets, as in --voce[=sì|no]; the
        // others need one after a space, as in --scala FATTORE.
        EXPECT_NE(help.find("  --" + std::string(row.key) + (row.isYesNo() ? "[" : " ")), std::string::npos)
            << row.key;
        // The explanation's first words, before the help wraps it.
        EXPECT_NE(help.find(row.explanation.substr(0, 20)), std::string::npos) << row.key;
    }
}

}  // namespace
}  // namespace melvora::settings::settingstest

#include "app/qtprogramstart.h"

#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "app/commandline.h"
#include "app/pupilcodes.h"
#include "app/erasure.h"
#include "app/launcherentry.h"
#include "app/readchoices.h"
#include "app/valuetext.h"
#include "record/recordnames.h"
#include "record/recordreport.h"
#include "record/storedrecord.h"

namespace melvora {

namespace {

// What --resoconto, --esporta, --dal and --al asked for, for the pupil named
// on the command line (`pupil`, empty: every pupil). Nothing to make: no
// report is asked for. A wrong day, or days with no report asked, is one line
// on stderr and `error` set.
std::optional<record::ReportRequest> reportRequestOf(const settings::CommandLine& line,
                                                     const std::string& pupil, const std::string& folder,
                                                     bool& error) {
    error = false;
    const auto fail = [&](const std::string& text) {
        std::fprintf(stderr, "melvora: %s\n", text.c_str());
        error = true;
        return std::nullopt;
    };
    record::ReportRequest r;
    r.pdf = line.reportPdf;
    r.csv = line.reportCsv;
    for (const auto& [option, typed, day] :
         {std::tuple{"dal", &line.fromDay, &r.filter.from}, std::tuple{"al", &line.toDay, &r.filter.to}}) {
        if (!*typed) continue;
        *day = record::parseDay(**typed);
        if (!*day)
            return fail("--" + std::string(option) + " \"" + settings::printable(**typed) +
                        "\" non va bene: serve un giorno come 2026-03-02 o 2/3/2026.");
    }
    if (!r.pdf && !r.csv) {
        if (r.filter.from || r.filter.to) return fail("--dal e --al servono con --resoconto o --esporta.");
        if (line.withNames) return fail("--con-nomi serve con --resoconto o --esporta.");
        return std::nullopt;
    }
    if ((r.pdf && r.pdf->empty()) || (r.csv && r.csv->empty())) return fail("manca il nome del file.");
    if (r.filter.from && r.filter.to && *r.filter.from > *r.filter.to)
        return fail("--dal viene dopo --al: nessun giorno fra i due.");
    if (!pupil.empty()) r.filter.pupil = pupil;
    r.names = pupilCodesOf(folder);
    r.names.withNames = line.withNames;
    return r;
}

// --cancella-alunno and --cancella-anno: what erasure:: removed, one line
// each on stdout, what went wrong on stderr; the class folder is the one
// --registro (or the settings) names, never made.
int runErasure(const settings::CommandLine& line) {
    if (line.erasePupil && line.eraseYear) {
        std::fprintf(stderr, "melvora: --cancella-alunno e --cancella-anno vanno date una alla volta.\n");
        return 1;
    }
    const auto choices = readTeacherChoices(line, FolderUse::Read, nullptr);
    if (!choices) return 1;
    if (choices->recordFolder.empty()) {
        std::fprintf(stderr, "melvora: serve la cartella della classe: --registro CARTELLA.\n");
        return 1;
    }
    erasure::Places places;
    places.classFolder = choices->recordFolder;
    places.waitingRoot = record::waitingFolder();
    // The launchers' folders as the teacher's window finds them; no
    // application object is made for a command that shows no window.
    const char* home = std::getenv("HOME");
    places.launcherFolders.push_back(launcher::applicationsFolder(std::getenv("XDG_DATA_HOME"), home));
    QProcess ask;
    ask.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    std::string answer;
    if (ask.waitForFinished(2000) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0)
        answer = ask.readAllStandardOutput().toStdString();
    else
        ask.kill();
    if (const auto desktop = launcher::desktopFolder(answer, home ? home : ""))
        places.launcherFolders.push_back(*desktop);
    const erasure::Outcome out =
        line.erasePupil
            ? erasure::erasePupil(places, *line.erasePupil)
            : erasure::eraseSchoolYear(places, *line.eraseYear, record::isoTimeNow().substr(0, 10));
    for (const std::string& done : out.done) std::printf("%s\n", settings::printable(done, 400).c_str());
    for (const std::string& problem : out.problems)
        std::fprintf(stderr, "melvora: %s\n", settings::printable(problem, 400).c_str());
    return out.status;
}

}  // namespace

ProgramStart readProgramStart(int argc, char* argv[], const char* version) {
    // The arguments as the bytes typed: a name or a path the teacher wrote
    // comes back to them as it was.
    const settings::CommandLine line =
        settings::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));

    ProgramStart start;
    start.platform = settings::printable(line.platform);
    start.display = settings::printable(line.display);
    if (!line.error.empty()) {
        std::fprintf(stderr, "melvora: %s\nPer l'elenco delle opzioni: melvora --help\n", line.error.c_str());
        start.exitStatus = 1;
        return start;
    }
    if (line.help) {
        std::fputs(settings::helpText(settingsFilesHere()).c_str(), stdout);
        start.exitStatus = 0;
        return start;
    }
    if (line.version) {
        std::printf("melvora %s\n", version);
        start.exitStatus = 0;
        return start;
    }
    if (line.erasePupil || line.eraseYear) {
        start.exitStatus = runErasure(line);
        return start;
    }
    const bool reportAsked = line.reportPdf || line.reportCsv;
    // "Chi sei?" is for the pupil's windows only.
    const bool mayAsk = !reportAsked && !line.teacher && !line.showSettings;
    auto choices = readTeacherChoices(line, reportAsked ? FolderUse::Read : FolderUse::Keep,
                                      mayAsk ? &start.pupilsToAsk : nullptr);
    if (!choices) {
        start.exitStatus = 1;
        return start;
    }
    start.choices = std::move(*choices);
    start.teacher = line.teacher;
    start.typed = line;
    if (line.showSettings) {
        start.exitStatus = 0;
        return start;
    }
    // The report's pupil is only the one named on the command line: without
    // it, the report covers every pupil of the folder.
    std::string pupil;
    for (const auto& [key, value] : line.given)
        if (key == settings::pupilKey) pupil = start.choices.pupil;
    bool wrong = false;
    start.report = reportRequestOf(line, pupil, start.choices.recordFolder, wrong);
    if (start.report) start.report->checkDays = start.choices.checkDays;
    if (wrong) start.exitStatus = 1;
    return start;
}

TeacherChoices choicesOfPupil(const ProgramStart& start, const std::string& pupil) {
    return readTeacherChoicesFor(start.typed, pupil);
}

}  // namespace melvora

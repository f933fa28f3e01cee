/*
 * Turns the program's arguments into a CommandLine, and makes its choices again once the pupil is
 * known. The exits are tried in order: a mistake, the help, the version, the settings; each
 * returns with exitStatus set. What is left goes on to the choices, the record and the report.
 * choosePupil works from the `given` kept here, so it needs a line that came through that far.
 */
#include "app/qtcommandline.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "app/readchoices.h"
#include "app/teachersettings.h"
#include "record/recordstore.h"

namespace melvora {

CommandLine readCommandLine(const QStringList& arguments) {
    std::vector<std::string> given;
    // Argument 0 is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) given.push_back(arguments[i].toStdString());
    const settings::CommandLine parsed = settings::parseCommandLine(given);

    CommandLine line;
    // Filled in before the early returns, so that a line with an exit status carries them too.
    line.platform = settings::printable(parsed.platform);
    line.display = settings::printable(parsed.display);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "melvora: %s\nPer l'elenco delle opzioni: melvora --help\n",
                     parsed.error.c_str());
        line.exitStatus = 1;
        return line;
    }
    if (parsed.help) {
        std::fputs(settings::helpText(settingsFilesHere()).c_str(), stdout);
        line.exitStatus = 0;
        return line;
    }
    if (parsed.version) {
        std::printf("melvora %s\n", QCoreApplication::applicationVersion().toUtf8().constData());
        line.exitStatus = 0;
        return line;
    }
    line.given = parsed;
    // Showing the settings asks nobody, so no list of pupils is requested then.
    line.choices = readTeacherChoices(parsed, parsed.showSettings ? nullptr : &line.pupilsToAsk);
    line.record = settings::recordChoicesOf(
        line.choices, record::defaultFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
        std::getenv("HOME"), record::loginName());
    if (parsed.showSettings) {
        line.exitStatus = 0;
        return line;
    }
    // The report's pupil is only the one named on the command line: without
    // it, the report covers every pupil of the folder.
    std::string pupil;
    // Only the key is looked for here: with alunno= in a settings file alone, choices.pupil is set
    // but `pupil` stays empty.
    for (const auto& [key, value] : parsed.given)
        if (key == settings::pupilKey) pupil = line.choices.pupil;
    bool wrong = false;
    line.report = record::readReportRequest(parsed, pupil, wrong);
    if (wrong) line.exitStatus = 1;
    return line;
}

void choosePupil(CommandLine& line, const std::string& pupil) {
    line.pupilsToAsk.clear();
    line.choices = readTeacherChoicesFor(line.given, pupil);
    // The record is worked out from the choices, so it must follow them; the one made before the
    // pupil was known would be out of date.
    line.record = settings::recordChoicesOf(
        line.choices, record::defaultFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
        std::getenv("HOME"), record::loginName());
}

}  // namespace melvora

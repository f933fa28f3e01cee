#include "app/readchoices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/profiles.h"
#include "app/pupilchoices.h"
#include "app/recordfolder.h"
#include "record/filerecord.h"

namespace melvora {

namespace {

void tell(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) std::fprintf(stderr, "melvora: %s\n", p.c_str());
}

// The record's folder as the program starts, among what the teacher is told.
void prepareFolder(settings::Outcome& out, bool make) {
    using State = settings::RecordFolder::State;
    const auto folder = settings::prepareRecordFolder(out.choices.recordFolder, make);
    if (folder.state == State::Unusable) out.problems.push_back(folder.words + ".");
    if (folder.state == State::Made || folder.state == State::Missing) out.notes.push_back(folder.words);
    if (folder.state == State::Made && out.problems.empty())
        out.choices.settingsNote = settings::recordFolderMadeNote;
}

// The choices with what the start window's bottom bar tells of them.
TeacherChoices noted(settings::Outcome out) {
    const auto problems = settings::startupProblems(out.problems);
    if (!out.problems.empty()) out.choices.settingsNote = settings::settingsNote(out.problems);
    for (const std::string& p : problems)
        out.choices.settingsDetails += (out.choices.settingsDetails.empty() ? "" : "\r") + p;
    for (const std::string& n : out.notes)
        out.choices.settingsDetails += (out.choices.settingsDetails.empty() ? "" : "\r") + n + ".";
    return std::move(out.choices);
}

}  // namespace

std::vector<std::string> settingsFilesHere() {
    return settings::settingsFiles(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                                   std::getenv("XDG_CONFIG_DIRS"));
}

settings::Places placesHere() {
    const char* home = std::getenv("HOME");
    settings::Places places;
    if (home && home[0] == '/') places.home = home;
    places.recordFolder = record::defaultFolder(std::getenv("XDG_DATA_HOME"), home);
    return places;
}

std::optional<TeacherChoices> readTeacherChoices(const settings::CommandLine& line, FolderUse use,
                                                 std::vector<std::string>* pupilsToAsk) {
    const settings::Places places = placesHere();
    const auto machineFiles = settings::readSettingsFiles(settingsFilesHere());
    settings::Outcome out = settings::choose(line.given, machineFiles, places);
    if (!out.error.empty()) {
        std::fprintf(stderr, "melvora: %s\nPer l'elenco delle opzioni: melvora --help\n", out.error.c_str());
        return std::nullopt;
    }
    // The class folder, whose pupils have profiles, is the record's.
    const std::string classFolder = out.choices.recordFolder;
    const bool named = settings::pupilNamed(out);
    auto files = machineFiles;
    if (named && !classFolder.empty())
        out =
            settings::chooseForPupil(line.given, machineFiles, classFolder, out.choices.pupil, files, places);
    // A report only reads the folder, and says itself when it is not there.
    if (use == FolderUse::Keep) prepareFolder(out, !line.showSettings);
    const std::vector<std::string> waiting =
        !named && !classFolder.empty() ? profiles::pupilsIn(classFolder) : std::vector<std::string>{};
    if (line.showSettings) {
        std::string report = settings::settingsReport(out, files);
        if (!named && !classFolder.empty()) report += settings::profilesWaiting(classFolder, waiting);
        std::fputs(report.c_str(), stdout);
        std::fflush(stdout);
        return out.choices;
    }
    tell(settings::startupProblems(out.problems));
    if (pupilsToAsk) *pupilsToAsk = waiting;
    return noted(std::move(out));
}

TeacherChoices readTeacherChoicesFor(const settings::CommandLine& line, const std::string& pupil) {
    const settings::Places places = placesHere();
    const auto machineFiles = settings::readSettingsFiles(settingsFilesHere());
    settings::Outcome machine = settings::choose(line.given, machineFiles, places);
    std::vector<settings::SettingsFile> files;
    settings::Outcome out = settings::chooseForPupil(line.given, machineFiles, machine.choices.recordFolder,
                                                     pupil, files, places);
    // The folder was made, if it had to be, when the machine's choices were read.
    prepareFolder(machine, false);
    prepareFolder(out, false);
    std::vector<std::string> fresh;
    for (const std::string& p : out.problems)
        if (std::find(machine.problems.begin(), machine.problems.end(), p) == machine.problems.end())
            fresh.push_back(p);
    tell(settings::startupProblems(fresh));
    return noted(std::move(out));
}

}  // namespace melvora

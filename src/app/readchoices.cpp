#include "app/readchoices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/profiles.h"
#include "app/pupilchoices.h"
#include "record/recordstore.h"

namespace melvora {

namespace {

// The class folder whose pupils have profiles: the record's folder.
std::string classFolderOf(const TeacherChoices& choices) {
    return settings::recordChoicesOf(choices,
                                     record::defaultFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                                     std::getenv("HOME"), record::loginName())
        .folder;
}

void tell(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) std::fprintf(stderr, "melvora: %s\n", p.c_str());
}

TeacherChoices noted(settings::Outcome out) {
    out.choices.settingsNote = settings::settingsNote(out.problems);
    for (const std::string& p : settings::startupProblems(out.problems))
        out.choices.settingsDetails += (out.choices.settingsDetails.empty() ? "" : "\r") + p;
    return out.choices;
}

}  // namespace

std::vector<std::string> settingsFilesHere() {
    return settings::settingsFiles(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                                   std::getenv("XDG_CONFIG_DIRS"));
}

TeacherChoices readTeacherChoices(const settings::CommandLine& line, std::vector<std::string>* pupilsToAsk) {
    const auto machineFiles = settings::readSettingsFiles(settingsFilesHere());
    settings::Outcome out = settings::choose(line.given, machineFiles);
    auto files = machineFiles;
    const std::string classFolder = classFolderOf(out.choices);
    const bool named = settings::pupilNamed(out);
    if (named && !classFolder.empty())
        out = settings::chooseForPupil(line.given, machineFiles, classFolder, out.choices.pupil, files);
    const std::vector<std::string> waiting =
        !named && !classFolder.empty() ? profiles::pupilsIn(classFolder) : std::vector<std::string>{};
    if (line.showSettings) {
        std::string report = named && !classFolder.empty()
                                 ? settings::reportWithProfile(out, files, classFolder, out.choices.pupil)
                                 : settings::settingsReport(out, files);
        if (!named && !classFolder.empty()) report += settings::profilesWaiting(classFolder, waiting);
        std::fputs(report.c_str(), stdout);
        std::fflush(stdout);
    } else {
        tell(settings::startupProblems(out.problems));
    }
    if (pupilsToAsk) *pupilsToAsk = waiting;
    return noted(std::move(out));
}

TeacherChoices readTeacherChoicesFor(const settings::CommandLine& line, const std::string& pupil) {
    const auto machineFiles = settings::readSettingsFiles(settingsFilesHere());
    const settings::Outcome machine = settings::choose(line.given, machineFiles);
    std::vector<settings::SettingsFile> files;
    settings::Outcome out =
        settings::chooseForPupil(line.given, machineFiles, classFolderOf(machine.choices), pupil, files);
    std::vector<std::string> fresh;
    for (const std::string& p : out.problems)
        if (std::find(machine.problems.begin(), machine.problems.end(), p) == machine.problems.end())
            fresh.push_back(p);
    tell(settings::startupProblems(fresh));
    return noted(std::move(out));
}

}  // namespace melvora

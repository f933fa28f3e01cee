#include "app/readchoices.h"

#include <cstdio>
#include <cstdlib>

#include "record/recordstore.h"

namespace melvora {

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

TeacherChoices readTeacherChoices(const settings::CommandLine& line) {
    const auto files = settings::readSettingsFiles(settingsFilesHere());
    settings::Outcome out = settings::choose(line.given, files, placesHere());
    const auto problems = settings::startupProblems(out.problems);
    if (line.showSettings) {
        std::fputs(settings::settingsReport(out, files).c_str(), stdout);
        std::fflush(stdout);
    } else {
        for (const std::string& p : problems) std::fprintf(stderr, "melvora: %s\n", p.c_str());
    }
    out.choices.settingsNote = settings::settingsNote(out.problems);
    for (const std::string& p : problems)
        out.choices.settingsDetails += (out.choices.settingsDetails.empty() ? "" : "\r") + p;
    return out.choices;
}

}  // namespace melvora

/*
 * Turns the environment, the settings files and the command line into one TeacherChoices.
 * settings::choose merges them, the record's folder is then looked at or made, and what was found
 * goes either into the printed settings report or to stderr and the start window's note and
 * details.
 */
#include "app/readchoices.h"

#include <cstdio>
#include <cstdlib>

#include "app/recordfolder.h"
#include "record/recordstore.h"

namespace melvora {

std::vector<std::string> settingsFilesHere() {
    return settings::settingsFiles(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                                   std::getenv("XDG_CONFIG_DIRS"));
}

settings::Places placesHere() {
    const char* home = std::getenv("HOME");
    settings::Places places;
    // Only an absolute HOME is taken; unset or relative, places.home stays empty.
    if (home && home[0] == '/') places.home = home;
    places.recordFolder = record::defaultFolder(std::getenv("XDG_DATA_HOME"), home);
    return places;
}

std::optional<TeacherChoices> readTeacherChoices(const settings::CommandLine& line, FolderUse use) {
    const auto files = settings::readSettingsFiles(settingsFilesHere());
    settings::Outcome out = settings::choose(line.given, files, placesHere());
    if (!out.error.empty()) {
        std::fprintf(stderr, "melvora: %s\nPer l'elenco delle opzioni: melvora --help\n", out.error.c_str());
        return std::nullopt;
    }
    // A report only reads the folder, and says itself when it is not there.
    if (use == FolderUse::Keep) {
        using State = settings::RecordFolder::State;
        // With --impostazioni the folder is only looked at, so a missing one comes back as
        // Missing, a note and not a problem.
        const auto folder = settings::prepareRecordFolder(out.choices.recordFolder, !line.showSettings);
        if (folder.state == State::Unusable) out.problems.push_back(folder.words + ".");
        if (folder.state == State::Made || folder.state == State::Missing) out.notes.push_back(folder.words);
        if (folder.state == State::Made && out.problems.empty())
            out.choices.settingsNote = settings::recordFolderMadeNote;
    }
    // Returns before the stderr lines below: here the problems and notes reach the teacher through
    // the report alone.
    if (line.showSettings) {
        std::fputs(settings::settingsReport(out, files).c_str(), stdout);
        std::fflush(stdout);
        return out.choices;
    }
    const auto problems = settings::startupProblems(out.problems);
    for (const std::string& p : problems) std::fprintf(stderr, "melvora: %s\n", p.c_str());
    // Built from the full list, while stderr and the details use the shortened one. It also
    // replaces any note set before.
    if (!out.problems.empty()) out.choices.settingsNote = settings::settingsNote(out.problems);
    // "\r" goes between entries, never before the first: problems "a" and "b" with note "n" give
    // "a\rb\rn.".
    for (const std::string& p : problems)
        out.choices.settingsDetails += (out.choices.settingsDetails.empty() ? "" : "\r") + p;
    for (const std::string& n : out.notes)
        out.choices.settingsDetails += (out.choices.settingsDetails.empty() ? "" : "\r") + n + ".";
    return out.choices;
}

}  // namespace melvora

/*
 * Sets one pupil's profile over the machine's settings files. pupilNamed looks at an outcome
 * already made and tells whether it names a pupil; chooseForPupil reads the profile, puts it ahead
 * of the machine's files and runs choose over the whole list again, so nothing is patched into an
 * earlier outcome. profilesWaiting only makes text, and no state is kept between calls.
 */
#include "app/pupilchoices.h"

#include "app/profiles.h"

namespace melvora::settings {

bool pupilNamed(const Outcome& machine) {
    const std::size_t i = indexOf(*findChoice(pupilKey));
    // The index is checked because an Outcome may hold fewer origins than there are options. An
    // origin with an empty name still counts as nobody named.
    return i < machine.origins.size() && !machine.origins[i].source.empty() && !machine.choices.pupil.empty();
}

Outcome chooseForPupil(const Given& commandLine, const std::vector<SettingsFile>& machineFiles,
                       std::string_view classFolder, std::string_view pupil, std::vector<SettingsFile>& files,
                       const Places& places) {
    // `files` must not be the same vector as `machineFiles`, which this would empty before it is
    // copied.
    files.clear();
    std::vector<std::string> notes;
    if (!classFolder.empty() && !pupil.empty()) {
        SettingsFile profile = profiles::settingsFileOf(classFolder, pupil, notes);
        if (profile.state != SettingsFile::State::Absent) files.push_back(std::move(profile));
    }
    files.insert(files.end(), machineFiles.begin(), machineFiles.end());
    Outcome out = choose(commandLine, files, places);
    out.problems.insert(out.problems.end(), notes.begin(), notes.end());
    // Set after choose, so that this name wins over one given by the command line or a file.
    out.choices.pupil = std::string(pupil);
    return out;
}

std::string profilesWaiting(std::string_view classFolder, const std::vector<std::string>& pupils) {
    const std::string folder = printable(profiles::folderOf(classFolder), 200);
    if (pupils.empty()) return "Profili degli alunni in " + folder + ": nessuno.\n";
    // A class's worth of names, then how many more.
    constexpr std::size_t named = 30;
    std::string names;
    for (std::size_t i = 0; i < pupils.size() && i < named; ++i)
        names += (names.empty() ? "" : ", ") + printable(pupils[i]);
    // With 32 pupils, 30 are named and " e altri 2" follows; the total before the names stays 32.
    if (pupils.size() > named) names += " e altri " + std::to_string(pupils.size() - named);
    return "Profili degli alunni in " + folder + ": " + std::to_string(pupils.size()) + " (" + names +
           "); all'avvio il programma chiede \"Chi sei?\", con --alunno NOME mostra le scelte di "
           "quell'alunno.\n";
}

}  // namespace melvora::settings

#include "app/pupilchoices.h"

#include <algorithm>

#include "app/profiles.h"

namespace melvora::settings {

namespace {

std::size_t indexOfKey(std::string_view key) {
    const auto all = options();
    return static_cast<std::size_t>(
        std::find_if(all.begin(), all.end(), [&](const Option& o) { return o.key == key; }) - all.begin());
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

bool pupilNamed(const Outcome& machine) {
    const std::size_t i = indexOfKey(pupilKey);
    return i < machine.origins.size() && !machine.origins[i].source.empty() && !machine.choices.pupil.empty();
}

Outcome chooseForPupil(const Given& commandLine, const std::vector<SettingsFile>& machineFiles,
                       std::string_view classFolder, std::string_view pupil,
                       std::vector<SettingsFile>& files) {
    files.clear();
    std::vector<std::string> notes;
    if (!classFolder.empty() && !pupil.empty()) {
        SettingsFile profile = profiles::settingsFileOf(classFolder, pupil, notes);
        if (profile.state != SettingsFile::State::Absent) files.push_back(std::move(profile));
    }
    files.insert(files.end(), machineFiles.begin(), machineFiles.end());
    Outcome out = choose(commandLine, files);
    out.problems.insert(out.problems.end(), notes.begin(), notes.end());
    out.choices.pupil = std::string(pupil);
    return out;
}

std::string reportWithProfile(const Outcome& outcome, const std::vector<SettingsFile>& files,
                              std::string_view classFolder, std::string_view pupil) {
    std::string text = settingsReport(outcome, files);
    const std::string path = printable(profiles::pathOf(classFolder, pupil), 200);
    const std::string who = "profilo di \"" + printable(pupil) + "\"";
    replaceAll(text, "dal file " + path + ",", "dal " + who + " (" + path + "),");
    replaceAll(text, "  " + path + ": ", "  " + path + " (" + who + "): ");
    return text;
}

std::string profilesWaiting(std::string_view classFolder, const std::vector<std::string>& pupils) {
    const std::string folder = printable(profiles::folderOf(classFolder), 200);
    if (pupils.empty()) return "Profili degli alunni in " + folder + ": nessuno.\n";
    // A class's worth of names, then how many more.
    constexpr std::size_t named = 30;
    std::string names;
    for (std::size_t i = 0; i < pupils.size() && i < named; ++i)
        names += (names.empty() ? "" : ", ") + printable(pupils[i]);
    if (pupils.size() > named) names += " e altri " + std::to_string(pupils.size() - named);
    return "Profili degli alunni in " + folder + ": " + std::to_string(pupils.size()) + " (" + names +
           "); all'avvio il programma chiede \"Chi sei?\", con --alunno NOME mostra le scelte di "
           "quell'alunno.\n";
}

}  // namespace melvora::settings

#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/teachersettings.h"

// Where a pupil's profile joins the teacher's settings: the machine's
// choices (the command line, the user's settings file, the system's) say
// where the class folder is; once the pupil is known, their profile is one
// more settings file, ahead of the user's, behind the command line.
namespace melvora::settings {

using Given = std::vector<std::pair<std::string, std::string>>;

// Whether the machine's choices already name the pupil (--alunno, or
// alunno= in a settings file): then nobody is asked "Chi sei?".
bool pupilNamed(const Outcome& machine);

// The choices with the pupil's profile in the class folder, highest first:
// the command line, the profile, then `machineFiles` in their order, then
// the defaults. `files` gets the files read, the profile first (its role
// the profile's) when there is one. The profile's notes are among the
// problems; the pupil is `pupil`.
Outcome chooseForPupil(const Given& commandLine, const std::vector<SettingsFile>& machineFiles,
                       std::string_view classFolder, std::string_view pupil, std::vector<SettingsFile>& files,
                       const Places& places = {});

// --impostazioni's line on the profiles waiting in the class folder when no
// pupil is named.
std::string profilesWaiting(std::string_view classFolder, const std::vector<std::string>& pupils);

}  // namespace melvora::settings

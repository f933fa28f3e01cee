#pragma once
#include <string>
#include <vector>

#include "app/teachersettings.h"

namespace melvora {

// The settings files of this user and of the system, from the environment.
std::vector<std::string> settingsFilesHere();

// The teacher's choices from the command line and the settings files. Each
// problem in a file is a line on stderr (a handful, then their count) and is
// noted for the start window's bottom bar. With --impostazioni the report
// goes to stdout instead. A pupil named there, with a profile in the class
// folder, has it among the choices; when none is named, `pupilsToAsk` gets
// the pupils with a profile, to be asked "Chi sei?".
TeacherChoices readTeacherChoices(const settings::CommandLine& line,
                                  std::vector<std::string>* pupilsToAsk = nullptr);

// The choices again once the pupil has said who they are: with their profile.
// Only the problems not told before go to stderr.
TeacherChoices readTeacherChoicesFor(const settings::CommandLine& line, const std::string& pupil);

}  // namespace melvora

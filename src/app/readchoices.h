#pragma once
#include <string>
#include <vector>

#include "app/teachersettings.h"

namespace melvora {

// The settings files of this user and of the system, from the environment.
std::vector<std::string> settingsFilesHere();

// This user's home folder and the record's default folder, from the environment.
settings::Places placesHere();

// The teacher's choices from the command line and the settings files. Each
// problem in a file is a line on stderr (a handful, then their count) and is
// noted for the start window's bottom bar. With --impostazioni the report
// goes to stdout instead.
TeacherChoices readTeacherChoices(const settings::CommandLine& line);

}  // namespace melvora

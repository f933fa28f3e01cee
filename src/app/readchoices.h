#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/teachersettings.h"

namespace melvora {

// The settings files of this user and of the system, from the environment.
std::vector<std::string> settingsFilesHere();

// This user's home folder and the record's default folder, from the environment.
settings::Places placesHere();

// What the program does with the record's folder: keeps the pupil's answers
// in it (it is made when missing), or only reads it for a report.
enum class FolderUse { Keep, Read };

// The teacher's choices from the command line and the settings files. Each
// problem is a line on stderr (a handful, then their count) and is noted for
// the start window's bottom bar, and so is a record folder made or one that
// cannot be made. With --impostazioni the report goes to stdout instead, and
// nothing is made. Nothing, when a value on the command line leads nowhere
// here ("~/" with no home folder): said on stderr, and the program must end.
std::optional<TeacherChoices> readTeacherChoices(const settings::CommandLine& line, FolderUse use);

}  // namespace melvora

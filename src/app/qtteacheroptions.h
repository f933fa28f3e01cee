#pragma once
#include <QCommandLineParser>
#include <optional>

#include "common/teacherchoices.h"

namespace melvora {

// The teacher's two options on the program's command line, beside any others
// the program has.
void addTeacherOptions(QCommandLineParser& parser);

// Reads them, together with the settings files of the user and of the system.
// A file's bad value is one warning on stderr; a bad command-line value is
// one line on stderr and nothing: the program must not start.
std::optional<TeacherChoices> readTeacherChoices(const QCommandLineParser& parser);

}  // namespace melvora

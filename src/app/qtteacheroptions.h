#pragma once
#include <QCommandLineParser>
#include <optional>

#include "common/record.h"
#include "common/teacherchoices.h"

namespace melvora {

// The teacher's two options on the program's command line, beside any others
// the program has.
void addTeacherOptions(QCommandLineParser& parser);

// Reads them, together with the settings files of the user and of the system.
// A file's bad value is one warning on stderr; a bad command-line value is
// one line on stderr and nothing: the program must not start.
// The teacher's record, when asked for, is read at the same time.
std::optional<TeacherChoices> readTeacherChoices(const QCommandLineParser& parser,
                                                 RecordChoices* record = nullptr);

}  // namespace melvora

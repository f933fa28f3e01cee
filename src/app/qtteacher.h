#pragma once

#include "app/qtprogramstart.h"

namespace melvora {

// `melvora --insegnante`: the teacher's window, for the class the command line
// or the settings files name (or one the teacher chooses), until it is
// closed. The program's exit status.
int runTeacherWindow(int& argc, char* argv[], const ProgramStart& line);

}  // namespace melvora

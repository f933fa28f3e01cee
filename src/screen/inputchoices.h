#pragma once
#include <string>

#include "common/teacherchoices.h"
#include "screen/inputmodel.h"

namespace melvora {

// The window system's key number of a switch name ("F7", "clic"), or 0 for
// a name it has no key for.
using KeyOfSwitchName = int (*)(const std::string& name);

// What a window's input model is to do, from the teacher's choices: the
// dwell, the switches by their keys, the acceptance time, the pause after a
// press, and whether each switch presses the highlighted key (with automatic
// scanning) or the first moves the highlight.
InputSettings inputSettingsOf(const TeacherChoices& choices, KeyOfSwitchName keyOf);

}  // namespace melvora

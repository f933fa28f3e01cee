#pragma once
#include <functional>

#include "common/aids.h"
#include "common/ports.h"

namespace melvora {

// What the program lends an exercise window; the window lends its logic
// these and its own (itself as the message box and the navigator, its pace of
// scanning) in ExerciseScreen::Ports.
struct ProgramPorts {
    Clock& clock;
    Random& random;
    Sound& sound;
    std::function<void()> showStartWindow;
    const Aids& aids;  // the teacher's choices, the voice and the record: the program's one
};

}  // namespace melvora

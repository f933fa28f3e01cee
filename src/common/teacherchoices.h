#pragma once
#include <string>
#include <vector>

namespace melvora {

// What a teacher chose for the pupils at start-up (command line, settings
// file). The defaults are the program as it always was: nothing moves by
// itself and nothing is spoken.
struct TeacherChoices {
    int scanStepMs = 0;  // automatic scanning: one step every so many milliseconds; 0 is off
    bool voice = false;  // the highlighted key and what the window says are spoken
    int dwellMs = 0;     // a key acts when the pointer rests on it this long; 0 is off
    // The inputs that are the switch, by name ("F7", "Space", "1", "clic"), at
    // most two; none: SPACE and ENTER, as always.
    std::vector<std::string> switches = {};
    int acceptanceMs = 0;  // a switch counts only when held this long
    int pauseAfterMs = 0;  // after a press acts, presses within this time are ignored

    bool automaticScanning() const { return scanStepMs > 0; }
    bool operator==(const TeacherChoices&) const = default;
};

}  // namespace melvora

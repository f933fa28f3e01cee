#pragma once
#include <string>

namespace melvora {

// What a teacher chose for the pupils at start-up (command line, settings
// file). The defaults are the program as it always was: nothing moves by
// itself and nothing is spoken.
struct TeacherChoices {
    int scanStepMs = 0;             // automatic scanning: one step every so many milliseconds; 0 is off
    bool voice = false;             // the highlighted key and what the window says are spoken
    int scalePercent = 100;         // every window drawn this much larger, from 100 to 300
    std::string settingsNote{};     // a settings problem, for the start window's bottom bar; empty when none
    std::string settingsDetails{};  // the problems as printed at start-up, one per line (\r between)

    bool automaticScanning() const { return scanStepMs > 0; }
    bool operator==(const TeacherChoices&) const = default;
};

}  // namespace melvora

/*
 * Turns a teacher's choices into input settings, using the caller's key lookup.
 */
#include "screen/inputchoices.h"

namespace melvora {

InputSettings inputSettingsOf(const TeacherChoices& c, KeyOfSwitchName keyOf) {
    InputSettings s;
    s.dwellMs = c.dwellMs;
    // A name giving 0 is skipped, so later switches move up one place.
    for (const std::string& name : c.switches)
        if (const int key = keyOf(name)) s.switches.push_back(key);
    s.automaticScanning = c.automaticScanning();
    s.acceptanceMs = c.acceptanceMs;
    s.pauseAfterMs = c.pauseAfterMs;
    return s;
}

}  // namespace melvora

/*
 * Joins a window's key router, its Tab hook and a QtInput to one set of callbacks, with mirror()
 * run after each event so that the widgets follow the logic.
 */
#include "screen/qtkeypad.h"

#include "platform/qtinput.h"
#include "platform/topwindow.h"
#include "screen/inputchoices.h"

namespace melvora {

QtInput* wireKeypad(TopWindow& window, const TeacherChoices& choices, KeypadEvents events) {
    // The handlers outlive this call, so each holds a share of the one set of callbacks.
    auto shared = std::make_shared<KeypadEvents>(std::move(events));
    window.keys().setIgnoreKeysHeldFromBefore(shared->ignoreKeysHeldFromBefore);
    window.watchKeys();
    window.keys().onKeyDown = [shared](int code, int character) {
        shared->keyDown(code, character);
        shared->mirror();
    };
    window.keys().onKeyUp = [shared](int code) {
        shared->keyUp(code);
        shared->mirror();
    };
    if (shared->tab)
        window.onTab = [shared](bool backwards) {
            shared->tab(backwards);
            shared->mirror();
        };
    TopWindow* w = &window;
    return new QtInput(&window, inputSettingsOf(choices, QtInput::keyOfSwitchName),
                       [w](int code, int character) {
                           // A negative character marks a release; the router's handlers take
                           // both, so mirror() follows here too.
                           if (character < 0)
                               w->keys().onKeyUp(code);
                           else
                               w->keys().onKeyDown(code, character);
                       });
}

}  // namespace melvora

/*
 * Sets a frame's guard when an event acts and clears guards on releases, while one remembered code
 * tells a new press from a repeat.
 */
#include "screen/keyguard.h"

namespace melvora {

void KeyGuard::acted(Frame frame, Event event) {
    guards_[slot(frame, event)] = true;
    if (frame == Frame::Keypad && event == Event::KeyDown) guards_[slot(Frame::Help, Event::KeyDown)] = true;
}

void KeyGuard::keyUp(Frame frame) {
    guards_[slot(frame, Event::KeyDown)] = false;
    guards_[slot(frame, Event::KeyPress)] = false;
}

void KeyGuard::mouseUp() {
    keyUp(Frame::Help);
}

void KeyGuard::openAll() {
    guards_ = {};
}

bool KeyGuard::pressBegins(int code) {
    const bool begins = held_ != code;
    held_ = code;
    return begins;
}

void KeyGuard::released(int code) {
    // A key that a later one has replaced comes up without effect here.
    if (held_ != code) return;
    held_ = keys::none;
    openAll();
}

}  // namespace melvora

#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "exercise2/exercise2.h"
#include "fakes/recorders.h"

namespace melvora {

// An exercise 2 window's logic with recording ports, opened on a chosen
// target, and the pupil's hands: key taps and mouse clicks.
class Exercise2Driver : public ::testing::Test {
protected:
    RecordingPorts world;
    std::unique_ptr<Exercise2> e;

    void SetUp() override { open(3, 5); }

    // A freshly opened window whose target is n/d.
    void open(int n, int d) {
        world.scriptTarget(n, d);
        e = std::make_unique<Exercise2>(world.ports());
        e->Load();
        e->Activate();
    }

    const ExerciseView& v() const { return e->view(); }
    const KeyFace& key(int i) const { return v().keys[static_cast<std::size_t>(i)]; }
    const KeyFace& help(int i) const { return v().help[static_cast<std::size_t>(i)]; }

    void down(int code, int character) { e->keyDown(code, character); }
    void up(int code) { e->keyUp(code); }
    void tap(int code, int character) {
        down(code, character);
        up(code);
    }
    void click(FocusTarget target) {
        ASSERT_TRUE(e->mousePress(target)) << "the control took no click";
        e->mouseRelease(target);
    }
    void click(int k) { click(FocusTarget::key(k)); }
};

}  // namespace melvora

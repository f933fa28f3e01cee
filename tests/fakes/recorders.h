#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/ports.h"
#include "fakes/fakeclockrandom.h"
#include "screen/exercisescreen.h"

namespace melvora {

// Keeps the path of every sound it is asked to play.
class RecordingSound : public Sound {
public:
    void playAsync(const std::string& path) override { paths.push_back(path); }

    std::vector<std::string> paths;
};

// Keeps every message box shown. `whileOpen` runs while a box is "on the
// screen", so a test can look at the window behind it.
class RecordingDialogs : public Dialogs {
public:
    struct Message {
        std::string title;
        std::string text;
        bool operator==(const Message&) const = default;
    };

    void information(const std::string& title, const std::string& text) override {
        shown.push_back({title, text});
        if (whileOpen) whileOpen();
    }

    std::vector<Message> shown;
    std::function<void()> whileOpen;
};

// Keeps every request made to the windows around, in order, as readable
// names: "showStartWindow", "closeThisWindow", "openExercise(2)", ...
class RecordingNavigator : public ExerciseNavigator, public StartNavigator {
public:
    void showStartWindow() override { calls.emplace_back("showStartWindow"); }
    void closeThisWindow() override { calls.emplace_back("closeThisWindow"); }
    void openExercise(int number) override {
        calls.push_back("openExercise(" + std::to_string(number) + ")");
    }
    void openInstructions() override { calls.emplace_back("openInstructions"); }
    void openAuthor() override { calls.emplace_back("openAuthor"); }
    void endProgram() override { calls.emplace_back("endProgram"); }

    std::vector<std::string> calls;
};

// The outside world of one exercise window, every part of it a fake the test
// can set or read.
struct RecordingPorts {
    static constexpr const char* folder = "/opt/melvora";

    ManualClock clock{36000.0f};
    ScriptedRandom random;
    RecordingSound sound;
    RecordingDialogs dialogs;
    RecordingNavigator navigator;

    ExerciseScreen::Ports ports() { return {clock, random, sound, dialogs, navigator, folder}; }

    // Makes the next target fraction n/d: a draw in the middle of d's ninth,
    // then one in the middle of n's share of d. The layouts drawn after it
    // repeat the last draw, which suits any of them.
    void scriptTarget(int n, int d) { random.script({(d - 0.5) / 9.0, (n - 0.5) / d}); }
};

}  // namespace melvora

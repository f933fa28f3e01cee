#pragma once
#include <functional>
#include <string>

namespace melvora {

// The logic reaches the outside world only through these small interfaces:
// platform/ passes the real ones, the tests pass fakes.

// The local time of day in seconds since midnight, with its fraction.
class Clock {
public:
    virtual ~Clock() = default;
    virtual float timeOfDay() = 0;
};

// Uniform draws in [0, 1). Seeding mixes the clock reading into the running
// state instead of restarting the sequence, so two routines that seed within
// the same clock tick still draw different numbers.
class Random {
public:
    virtual ~Random() = default;
    virtual void seed(float timeOfDay) = 0;
    virtual double draw() = 0;
};

// Plays a wave file without waiting; a new call cuts off a sound still
// playing. A file that cannot be played gives the desktop's alert sound.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void playAsync(const std::string& path) = 0;
};

// Says a short Italian phrase without waiting; a new phrase cuts off the
// one still being said. A program without a voice says nothing.
class Voice {
public:
    virtual ~Voice() = default;
    virtual void say(const std::string& words) = 0;
    // Gets ready to speak ahead of the first words, so that they come at
    // once; a voice with nothing to get ready ignores it.
    virtual void prepare() {}
    // Runs `then` once, on the window's thread, between two of its events,
    // when the phrase last given to say() has been said to its end or cut
    // off, or at once when nothing is being said. Automatic scanning waits on
    // it so that the highlight never moves in the middle of a key's name. A
    // newer call replaces a `then` still waiting.
    virtual void afterSaying(std::function<void()> then) { then(); }
    // As afterSaying, but `then` runs at the latest `lateMs` after the words'
    // own length, whether or not the sound server has told that they ended:
    // a server that does not answer holds the caller no longer than that. A
    // voice that knows no length of its words waits as afterSaying does.
    virtual void afterSayingWithin(int lateMs, std::function<void()> then) {
        (void)lateMs;
        afterSaying(std::move(then));
    }
};

// Sounds the steps of the scanning highlight for a pupil who follows it by
// ear, without waiting: a soft tick for a step, and a tone of its own for the
// step that takes the highlight back to the first key, where a round begins
// again. Both play beside the voice and the exercise's sounds, quieter than
// the voice, cutting off nothing but a step's sound still playing.
class StepSound {
public:
    virtual ~StepSound() = default;
    virtual void tick() = 0;
    virtual void roundTone() = 0;

    // The highlight took one step; `roundBegins`: back to the first key.
    void stepped(bool roundBegins) {
        if (roundBegins)
            roundTone();
        else
            tick();
    }
};

// Paces automatic scanning: after start(), `step` runs once every interval,
// between two events of the window, until stop(). Starting again starts the
// pace afresh: the next step is a full interval away.
class Pacer {
public:
    virtual ~Pacer() = default;
    virtual void start(int intervalMs, std::function<void()> step) = 0;
    virtual void stop() = 0;
};

// The standard modal message box with the information icon and one OK
// button; returns when the pupil has closed it.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void information(const std::string& title, const std::string& text) = 0;
};

// What an exercise window may ask of the windows around it.
class ExerciseNavigator {
public:
    virtual ~ExerciseNavigator() = default;
    virtual void showStartWindow() = 0;
    virtual void closeThisWindow() = 0;
};

// What the start window may ask of the program.
class StartNavigator {
public:
    virtual ~StartNavigator() = default;
    virtual void openExercise(int number) = 0;  // 1 or 2, not modal
    virtual void openInstructions() = 0;        // modal
    virtual void openAuthor() = 0;              // modal
    virtual void endProgram() = 0;
};

}  // namespace melvora

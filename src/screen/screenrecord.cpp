/*
 * Turns moments of an exercise into record events: beginAnswer notes the time and zeroes the
 * counters, countPress adds to them, and check reads them without resetting, so each new answer
 * needs beginAnswer first.
 */
#include "screen/screenrecord.h"

#include <utility>

namespace melvora {

ScreenRecord::ScreenRecord(Record* record, Clock& clock, std::function<bool()> screenReaderRunning)
    : record_(record), clock_(clock), screenReaderRunning_(std::move(screenReaderRunning)) {}

void ScreenRecord::keep(RecordEvent event, int exercise, int operation) {
    // With a null record the event is dropped here, while timing and counting go on as usual.
    if (!record_) return;
    event.exercise = exercise;
    event.operation = operation;
    record_->keep(event);
}

void ScreenRecord::window(RecordEvent::Kind kind, int exercise, int operation) {
    RecordEvent event;
    event.kind = kind;
    keep(std::move(event), exercise, operation);
}

void ScreenRecord::beginAnswer() {
    answerFrom_ = clock_.timeOfDay();
    answerWays_ = 0;
    answerPresses_ = 0;
}

void ScreenRecord::countPress(unsigned way) {
    // Bits outside ways::all are masked off, but the press still counts.
    answerWays_ |= way & ways::all;
    ++answerPresses_;
}

RecordEvent ScreenRecord::check(bool right) const {
    RecordEvent event;
    event.kind = RecordEvent::Kind::Check;
    event.right = right;
    double seconds = clock_.timeOfDay() - answerFrom_;
    // From 86390 to 10 the difference is -86380, and adding 86400 gives 20 seconds.
    if (seconds < 0) seconds += 24 * 60 * 60;  // the answer went past midnight
    event.seconds = seconds;
    event.ways = answerWays_;
    // Asked at the check itself and set on the event alone, not in answerWays_; calling an empty
    // function would throw.
    if (screenReaderRunning_ && screenReaderRunning_()) event.ways |= ways::screenReader;
    event.presses = answerPresses_;
    return event;
}

void ScreenRecord::help(bool taken, bool thirdRefusal, int exercise, int operation) {
    RecordEvent event;
    event.kind = RecordEvent::Kind::Help;
    event.helpTaken = taken;
    event.threeRefusals = thirdRefusal;
    keep(std::move(event), exercise, operation);
}

}  // namespace melvora

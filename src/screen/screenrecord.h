#pragma once
#include <functional>

#include "common/ports.h"
#include "common/record.h"

namespace melvora {

// What an exercise window keeps in the teacher's record: its opening and
// closing, each check with the seconds, the ways of input and the presses
// of that answer, and each reply to "Ti aiuto ?". An answer is counted from
// its question, or from the pupil's last try, to its check. Without a record
// it keeps nothing.
class ScreenRecord {
public:
    // `screenReaderRunning` says whether a screen reader is running now (not
    // only whether something reads the window).
    ScreenRecord(Record* record, Clock& clock, std::function<bool()> screenReaderRunning);

    void window(RecordEvent::Kind kind, int exercise, int operation);
    void beginAnswer();
    void countPress(unsigned way);
    // The check's event with this answer's seconds, ways and presses; the
    // exercise adds its question and the pupil's answer, then keep()s it.
    RecordEvent check(bool right) const;
    void help(bool taken, bool thirdRefusal, int exercise, int operation);
    void keep(RecordEvent event, int exercise, int operation);

private:
    Record* record_;
    Clock& clock_;
    std::function<bool()> screenReaderRunning_;
    float answerFrom_ = 0;
    unsigned answerWays_ = 0;
    int answerPresses_ = 0;
};

}  // namespace melvora

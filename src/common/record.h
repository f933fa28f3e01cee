#pragma once
#include <string>

namespace melvora {

// The ways a pupil worked the keys while giving one answer, as bits.
namespace ways {
inline constexpr unsigned mouse = 1u << 0;
inline constexpr unsigned keyboard = 1u << 1;
inline constexpr unsigned manualScanning = 1u << 2;     // SPACE moves the focus
inline constexpr unsigned automaticScanning = 1u << 3;  // the one switch
inline constexpr unsigned dwell = 1u << 4;              // resting the pointer on a key
inline constexpr unsigned screenReader = 1u << 5;       // a screen reader was running
inline constexpr unsigned all = (1u << 6) - 1;
}  // namespace ways

// One event of the teacher's record, as the exercise logic knows it. The
// store adds the date and time, the pupil and the machine.
struct RecordEvent {
    enum class Kind { Opened, Closed, Check, Help };
    Kind kind = Kind::Check;
    int exercise = 0;   // 1 or 2
    int operation = 0;  // the exercise's number in the score panel
    // A check: the fraction asked (exercise 2) or shown by the figure
    // (exercise 1), the pupil's answer as typed, or the parts and coloured
    // parts built (-1 where the exercise has none).
    std::string asked;
    std::string answer;
    int parts = -1;
    int coloured = -1;
    bool right = false;
    double seconds = 0;  // from the question, or from the last try, to the check
    unsigned ways = 0;   // ways::…
    int presses = 0;     // keys pressed and clicks for this answer
    // A help reply: taken (the program shows the answer) or refused; the
    // third refusal brings the three-refusals message and the answer.
    bool helpTaken = false;
    bool threeRefusals = false;
    // A check: the conditions it was given under. Exercise 1's layout of
    // the quarters (1 to 3; 0 where there is none, or in lines written
    // before it was kept), whether the voice spoke, and the step of
    // automatic scanning in milliseconds (0: off).
    int layout = 0;
    bool voice = false;
    int paceMs = 0;

    bool operator==(const RecordEvent&) const = default;
};

// Where the exercise windows keep what the pupil did. keep() returns once the
// event is safely stored (or could not be): the outcome of a check is shown
// only after it.
class Record {
public:
    virtual ~Record() = default;
    virtual void keep(const RecordEvent& event) = 0;
};

}  // namespace melvora

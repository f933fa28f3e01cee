#pragma once
#include <cstdint>
#include <string>

namespace melvora {

// The score panel of one exercise window: its counters, its clock readings and
// the texts of its five value labels.
class Score {
public:
    static constexpr int maxShort = 32767;  // the 16-bit counters hold here

    // Number texts with a sign place: a blank before zero and positive values.
    static std::string withSignPlace(long value);

    void start(float now) { startTime_ = now; }
    // A check at time `now`: the seconds since the start of the exercise, cut
    // not rounded; a check after midnight of an exercise started before it
    // counts across midnight.
    void check(float now);
    void countRight();
    void countWrong();
    void nextOperation();

    int operation() const { return operation_; }
    int right() const { return right_; }
    std::int32_t wrong() const { return wrong_; }
    int totalSeconds() const { return totalSeconds_; }
    long answerSeconds() const { return answerSeconds_; }

    std::string operationText() const { return std::to_string(operation_); }
    std::string rightText() const { return std::to_string(right_); }
    std::string wrongText() const { return wrong_ == 0 ? std::string() : std::to_string(wrong_); }
    std::string partialText() const;
    std::string totalText() const;

private:
    int operation_ = 1;
    int right_ = 0;
    std::int32_t wrong_ = 0;
    float startTime_ = 0;
    long answerSeconds_ = 0;
    int totalSeconds_ = 0;
};

}  // namespace melvora

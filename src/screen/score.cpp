/*
 * Turns clock readings into whole seconds, for the last answer and as a running total, and into
 * short label texts. The counts and the total stop at a limit instead of overflowing.
 */
#include "screen/score.h"

#include <cmath>
#include <limits>

namespace melvora {

namespace {
constexpr double secondsPerDay = 86400.0;

std::string lastFour(const std::string& s) {
    return s.size() <= 4 ? s : s.substr(s.size() - 4);
}
}  // namespace

std::string Score::withSignPlace(long value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

void Score::check(float now) {
    // In double: a reading a moment before the start, plus a day, would round
    // to a whole day in single precision.
    double elapsed = static_cast<double>(now) - static_cast<double>(startTime_);
    // A start at 86390 and a check at 5 give -86385, which becomes 15 seconds.
    if (elapsed < 0) elapsed += secondsPerDay;
    answerSeconds_ = static_cast<long>(std::floor(elapsed));
    const long total = static_cast<long>(totalSeconds_) + answerSeconds_;
    totalSeconds_ = static_cast<int>(total > maxShort ? maxShort : total);
}

void Score::countRight() {
    if (right_ < maxShort) ++right_;
}

void Score::countWrong() {
    if (wrong_ < std::numeric_limits<std::int32_t>::max()) ++wrong_;
}

void Score::nextOperation() {
    if (operation_ < maxShort) ++operation_;
}

std::string Score::partialText() const {
    // From 100 seconds on the text stays at 99, without the leading blank that 0 to 99 carry.
    return answerSeconds_ <= 99 ? lastFour(withSignPlace(answerSeconds_)) : std::string("99");
}

std::string Score::totalText() const {
    return totalSeconds_ > 999 ? std::string("999") : lastFour(withSignPlace(totalSeconds_));
}

}  // namespace melvora

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ports.h"
#include "record/objectives.h"

namespace melvora {

// Exercise 2's practice that aims: which denominator comes next, from what
// the pupil has reached (the record of every machine, then this window's own
// answers). Three questions in four aim at a denominator not reached yet, the
// smallest first; the fourth reviews a reached one, one unseen for a week
// before the others. A denominator the pupil needs the teacher for is left
// out until the teacher opens it again.
class AdaptiveDraw {
public:
    static constexpr int smallest = 2, largest = 9;
    // A reached denominator unseen for this many days is reviewed first.
    static constexpr int reviewAfterDays = 7;
    // One question in this many is a review.
    static constexpr int reviewEvery = 4;

    // The pupil's questions so far (any order; other objectives are left
    // aside), and the days (YYYY-MM-DD) the teacher opened each denominator
    // again, if ever: what it needed help for before then is forgiven.
    void takeHistory(std::vector<record::WorkedQuestion> questions,
                     const std::array<std::string, largest + 1>& reopenedOn = {});
    // One more question of the denominator, ended right at the first try or not.
    void add(int denominator, bool rightFirstTry, const std::string& day);
    // The denominator of the next question, on `today` (YYYY-MM-DD).
    int nextDenominator(Random& random, const std::string& today);

    // The teacher opens a denominator again on `day`: it is asked again.
    void reopen(int denominator, const std::string& day);
    // Whether the denominator is left out until the teacher opens it again.
    bool waitsForTeacher(int denominator) const;

    const record::ObjectiveProgress& progress(int denominator) const {
        return progress_[static_cast<std::size_t>(denominator)];
    }

private:
    std::array<record::ObjectiveProgress, largest + 1> progress_{};
    std::array<std::string, largest + 1> reopenedOn_{};
    std::int64_t drawn_ = 0;
};

// Whole days from one YYYY-MM-DD to another; 0 when either cannot be read.
int daysBetween(const std::string& from, const std::string& to);

}  // namespace melvora

#pragma once
#include <array>
#include <string>

#include "screen/exerciseview.h"

namespace melvora {

// What a screen reader is given of an exercise window, built from the same
// view the window shows.
struct SpokenView {
    std::string square;                // the square's description
    std::string fraction;              // the big display read as one fraction
    std::array<std::string, 5> score;  // each score value with its heading
};

SpokenView spokenView(const ExerciseView& view);

// What a pupil must notice between two views, one event apart: the
// fraction to build as it appears, the outcome of a check, the square when
// it changes. Empty when there is nothing to announce. (The help panel
// announces itself: its question is read as the focus enters it.)
std::string noticeBetween(const ExerciseView& before, const ExerciseView& after);

}  // namespace melvora

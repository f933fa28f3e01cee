#pragma once
#include <array>
#include <string>
#include <string_view>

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
// Exercise 1's display is the pupil's own entry: each step of the typing is
// echoed ("tre", "fratto", "tre quarti"). After a check, the outcome and the
// new score in one sentence: "Esatto. Risposte esatte 2, errate 1".
std::string noticeBetween(const ExerciseView& before, const ExerciseView& after);

// What the voice says after a press, in a screen reader's words: the square
// when the press changed it, and the answer the program shows (after "SI";
// after the three refusals the message has said it).
// Not the typing's echo nor the outcome, which the voice says with the key
// and the check, nor a new exercise, said by its own words. Empty when the
// press showed nothing of the kind.
std::string pressHeard(const ExerciseView& before, const ExerciseView& after);

// A key's description for screen readers: what it does, then why it does
// nothing now, when it does nothing.
std::string keyDescription(std::string_view whatItDoes, std::string_view whyIdle);

// What is announced as the window opens, once, after its title: its task,
// then what the opened view has to tell.
std::string openingNotice(std::string_view task, const ExerciseView& opened);

}  // namespace melvora

#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/catalogue.h"
#include "screen/exerciseview.h"

namespace melvora {

// What a screen reader is given of an exercise window, built from the same
// view the window shows. Every function here speaks the pupil's language,
// given as `words` (the program's Italian when none is given).
struct SpokenView {
    std::string square;                // the square's description
    std::string fraction;              // the big display read as one fraction
    std::array<std::string, 5> score;  // each score value with its heading
};

SpokenView spokenView(const ExerciseView& view, const Words& words = wordsOf(Language::it));

// What a pupil must notice between two views, one event apart: the
// fraction to build as it appears, the outcome of a check, the square when
// it changes. Empty when there is nothing to announce. (The help panel
// announces itself: its question is read as the focus enters it.)
// Exercise 1's display is the pupil's own entry: each step of the typing is
// echoed ("tre", "fratto", "tre quarti"). After a check, the outcome and the
// new score in one sentence: "Esatto. Risposte esatte 2, errate 1".
std::string noticeBetween(const ExerciseView& before, const ExerciseView& after,
                          const Words& words = wordsOf(Language::it));

// What the voice says after a press, in a screen reader's words: the square
// when the press changed it, and the answer the program shows (after "SI";
// after the three refusals the message has said it).
// Not the typing's echo nor the outcome, which the voice says with the key
// and the check, nor a new exercise, said by its own words. Empty when the
// press showed nothing of the kind.
std::string pressHeard(const ExerciseView& before, const ExerciseView& after,
                       const Words& words = wordsOf(Language::it));

// A key's description for screen readers: what its press just made, when
// the press moved the focus onto it and made something (it is read with the
// key), what it does, then why it does nothing now, when it does nothing.
std::string keyDescription(std::string_view whatItDoes, std::string_view whyIdle, std::string_view made = {},
                           const Words& words = wordsOf(Language::it));

// A lit row's name for screen readers, one element made of what it holds,
// in the words the voice says of it: "riga: 0 1 2 3".
std::string rowName(std::string_view said, const Words& words = wordsOf(Language::it));

// The help panel's name for screen readers: the outcome that opened it, then
// its own caption, so that the outcome is heard before the question.
std::string helpPanelName(std::string_view caption, std::string_view outcome);

// What a screen reader is told of one change, each thing once and by the one
// way that is heard in its place. A focus change is read as it happens, and
// the screen reader cuts short what it was saying: what a press made is told
// with the focus change it brought (the outcome of a wrong answer before
// "Ti aiuto ?", the fraction a typed denominator makes after its key), and
// a notice, heard after the focus, tells the rest. A press whose key's name
// says all it made (a numerator's digit, the bar) adds nothing to the name.
struct Telling {
    std::string notice;    // announced after the focus has moved
    std::string withKey;   // what the press made, with the key the focus moved to
    std::string withHelp;  // the outcome, with the help panel the focus entered
};
Telling tellingBetween(const ExerciseView& before, const ExerciseView& after,
                       const Words& words = wordsOf(Language::it));

// What stays told with the focus: the words a focus change carries are kept
// while the focus stays where they were told, since a screen reader reads
// the focused object when it comes to the change, perhaps a little late.
class FocusTelling {
public:
    // The notice of the change from `before` to `after`; the words for the
    // focus are kept for `withKey` and `helpLead`.
    std::string next(const ExerciseView& before, const ExerciseView& after,
                     const Words& words = wordsOf(Language::it));
    // What the press made, for key i's description; empty for any other key.
    std::string withKey(int i) const;
    const std::string& helpLead() const { return withHelp_; }

private:
    FocusTarget keyTold_;
    std::string withKey_, withHelp_;
};

// Two notices' words as one, in the order given.
std::string joinedNotice(std::string first, const std::string& then);

// Whether a press changed anything the pupil works on: the display, the
// square, the keys' faces, the outcome, the score, the help. The focus and
// the highlight do not count: a press that only moved them did nothing.
bool sameWork(const ExerciseView& a, const ExerciseView& b);

// What is announced as the window opens, once, after its title: its task,
// then what the opened view has to tell.
std::string openingNotice(std::string_view task, const ExerciseView& opened,
                          const Words& words = wordsOf(Language::it));

}  // namespace melvora

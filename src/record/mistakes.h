#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/catalogue.h"
#include "common/record.h"

namespace melvora::record {

// The kinds of wrong answer a teacher looks for, read from the fraction asked
// (n/d: n coloured parts of d) and what the pupil gave:
//  - WhiteParts: the white parts counted instead of the coloured ones
//    (exercise 1: (d-n)/d typed; exercise 2: d parts with d-n coloured);
//  - Swapped: numerator and denominator swapped (exercise 1: d/n typed);
//  - ColouredAsDenominator: the number of coloured parts written as the
//    denominator (exercise 1: x/n typed, other than d/n);
//  - PartsAndColouredSwapped: in exercise 2 the numerator built as the
//    number of parts (n parts, whatever is coloured);
//  - PartToPart: the coloured parts over the white ones, or the white over
//    the coloured (exercise 1: n/(d-n) or (d-n)/n typed; exercise 2: n
//    coloured beside d white, n + d parts);
//  - Equivalent: a fraction of the same value in other numbers (exercise 1:
//    1/2 for 2/4; exercise 2: 2/4 built for 1/2), wrong because the question
//    asks for the parts as they are cut;
//  - RightOnlyAfterHelp: a question answered right only after a wrong try.
// A fraction whose two numbers are the same tells none of these apart.
enum class Mistake {
    WhiteParts,
    Swapped,
    ColouredAsDenominator,
    PartsAndColouredSwapped,
    RightOnlyAfterHelp,
    PartToPart,
    Equivalent
};

// The kind of one wrong check, if it is one of them.
std::optional<Mistake> mistakeOf(const RecordEvent& check);
std::string mistakeText(Mistake kind);
// The words for the pupil, right after "Errato": one short sentence that
// names the kind of mistake ("Hai contato le parti bianche."), with a
// carriage return where the line breaks on the screen; empty for none.
std::string mistakeSentence(Mistake kind);
// The same in the pupil's language, from the catalogue.
std::string mistakeSentence(Mistake kind, const Words& words);

// A kind of mistake recurs when the pupil made it at least this often in the
// answers reported: once may be a slip, twice is a habit worth a look.
inline constexpr int recursFrom = 2;
// The kinds that recur, most often first, with their counts.
std::vector<std::pair<Mistake, int>> recurring(const std::map<Mistake, int>& counts);

}  // namespace melvora::record

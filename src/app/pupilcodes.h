#pragma once
#include <string>

#include "record/shownnames.h"

namespace melvora {

// Each pupil's code (`codice` in their profile) in the class folder, for the
// report and the exports made from its record.
record::PupilCodes pupilCodesOf(const std::string& classFolder);

}  // namespace melvora

/*
 * Puts each pupil's code in place of the name in reports and answers, then sorts the reports by
 * what is shown.
 */
#include "record/shownnames.h"

#include <algorithm>

#include "common/nameorder.h"

namespace melvora::record {

std::string shownName(const PupilCodes& codes, const std::string& pupil) {
    if (codes.withNames) return pupil;
    const auto code = codes.codeOf.find(pupil);
    // An empty code counts as none, so the name is shown rather than a blank.
    return code != codes.codeOf.end() && !code->second.empty() ? code->second : pupil;
}

void showNames(const PupilCodes& codes, std::vector<PupilReport>& reports, std::vector<Answer>& answers) {
    for (PupilReport& r : reports) r.pupil = shownName(codes, r.pupil);
    for (Answer& a : answers) a.check.pupil = shownName(codes, a.check.pupil);
    std::stable_sort(reports.begin(), reports.end(), [](const PupilReport& a, const PupilReport& b) {
        return names::comesBefore(a.pupil, b.pupil);
    });
}

}  // namespace melvora::record

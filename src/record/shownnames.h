#pragma once
#include <map>
#include <string>
#include <vector>

#include "record/recordreport.h"

// Who a report, an export or a workbook names. A pupil with a code
// (`codice` in their profile) is that code in every page, row and cell, so
// that what the teacher prints or hands on says nothing of who the pupil is;
// --con-nomi gives the names back, for the teacher's own copy.
namespace melvora::record {

struct PupilCodes {
    std::map<std::string, std::string> codeOf;  // by the pupil's name
    bool withNames = false;                     // --con-nomi
};

// What stands for `pupil` in what is made: the code, or the name itself.
std::string shownName(const PupilCodes& codes, const std::string& pupil);

// The pupils of the reports and the answers as they are shown, the reports
// in the order of what is shown: a list of codes in the order of the names
// behind them would tell them.
void showNames(const PupilCodes& codes, std::vector<PupilReport>& reports, std::vector<Answer>& answers);

}  // namespace melvora::record

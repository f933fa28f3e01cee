#pragma once
#include <string>
#include <vector>

#include "record/recordreport.h"

namespace melvora::record {

// The answers as a workbook (.xlsx), one row per answer on the sheet
// "Risposte": the date and time a date cell in this computer's local time,
// the numbers (exercise, operation, parts, try, seconds, presses) number
// cells, the fractions, names and words text cells, which no spreadsheet
// reads as a date or a formula; the header row frozen, the columns sized
// to their contents; a second sheet, "Errori ricorrenti", names for each
// pupil the kinds of wrong answer that recur, with their counts. The file
// appears whole or not at all. False, with the
// reason in Italian in `error`, when it cannot be written.
bool writeWorkbook(const std::string& path, const std::vector<Answer>& answers,
                   const std::vector<PupilReport>& reports, std::string& error);

}  // namespace melvora::record

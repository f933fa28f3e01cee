#pragma once
#include <optional>
#include <string>
#include <vector>

#include "record/recordreport.h"
#include "record/shownnames.h"

namespace melvora::record {

// What the teacher asked to be made of the record: a report to print, a
// spreadsheet, or both, for one pupil or all, between two days.
struct ReportRequest {
    std::optional<std::string> pdf;
    std::optional<std::string> csv;
    Filter filter;
    std::vector<std::string> checkDays;  // YYYY-MM-DD: each objective's state as of each of them
    PupilCodes names;  // who the pages and rows name
};

// Makes what was asked from the record's folder, with no display: the
// problems (unreadable lines, files) on stderr; the status for the program.
int runReport(const ReportRequest& request, const std::string& folder);

// The printable report, written with Qt's own PDF writer. Needs a
// QGuiApplication (the offscreen platform is enough).
bool writePdf(const std::string& path, const std::vector<PupilReport>& reports, const Filter& filter,
              int skippedLines);

}  // namespace melvora::record

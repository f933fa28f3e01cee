#pragma once
#include <string>
#include <vector>

namespace melvora::record {

// What an erasure did: every file removed, every file kept without the
// erased lines (rewritten whole, then put in place of the old one at once),
// and what could not be done, one line each in Italian.
struct Erased {
    std::vector<std::string> removed;
    std::vector<std::string> rewritten;
    std::vector<std::string> problems;
    bool any() const { return !removed.empty() || !rewritten.empty(); }
};

// Every line of the pupil's in the class folder, on every machine's files,
// and in this computer's waiting copies of that folder (under `waitingRoot`,
// the user's `in-attesa` folder; empty: none). A file of the pupil's own
// goes whole; a file of the older layout holding other lines too is kept
// without the pupil's. A line too damaged to pass its check goes with the
// pupil's when its name field is the pupil's.
void erasePupilRecords(const std::string& classFolder, const std::string& waitingRoot,
                       const std::string& pupil, Erased& out);

// Every line of the school year (`year` as files name it, "2025-26"): its
// files go whole, nobody writes them once the year has ended; files of the
// older layout, which hold lines of every year, are kept without that
// year's lines. The year must have ended: `today` ("YYYY-MM-DD") is in a
// later one; otherwise nothing is touched and the problem says so.
void eraseSchoolYear(const std::string& classFolder, const std::string& waitingRoot, const std::string& year,
                     const std::string& today, Erased& out);

}  // namespace melvora::record

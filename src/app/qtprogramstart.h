#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "common/teacherchoices.h"
#include "record/qtreport.h"

namespace melvora {

// What the program is to do, read from its command line and the settings
// files before any window exists, so that --help, --version, --impostazioni
// and the report work with no display at all.
//
// The teacher's choices are rows of one table (settings::choiceRows() in
// choicetable.cpp): the command line and the settings files take the same
// names and values from it, and the help is written from it. Qt's own
// options (-platform, -display, ...) are accepted and left to Qt.
struct ProgramStart {
    // Set when the program is to end at once with this status: --help,
    // --version and --impostazioni have printed what they show, or a
    // mistake has been reported (status 1).
    std::optional<int> exitStatus;
    // What the teacher chose, with the settings files of the user and of
    // the system: the one value every window's Aids is made of.
    TeacherChoices choices;
    // The teacher's report or spreadsheet to make from the record, instead
    // of opening the windows.
    std::optional<record::ReportRequest> report;
    bool teacher = false;  // the teacher's window (--insegnante), not the pupil's
    // The platform and display named by -platform and -display, if any,
    // escaped for showing: what Qt will try to open.
    std::string platform;
    std::string display;
    // The pupils with a profile in the class folder, when none is named: the
    // program asks "Chi sei?" first, then choicesOfPupil().
    std::vector<std::string> pupilsToAsk;
    settings::CommandLine typed;  // the command line as typed, to choose again
};

ProgramStart readProgramStart(int argc, char* argv[], const char* version);

// The choices once the pupil has said who they are: with their profile, the
// record kept under their name.
TeacherChoices choicesOfPupil(const ProgramStart& start, const std::string& pupil);

}  // namespace melvora

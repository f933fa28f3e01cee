#pragma once
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "app/teachersettings.h"
#include "common/teacherchoices.h"
#include "record/qtreport.h"

namespace melvora {

// The program's command line, read before any window exists, so that
// --help, --version and --impostazioni work with no display at all.
//
// The teacher's options are rows of one table (settings::options() in
// teachersettings.cpp): the command line and the settings files take the
// same names and values from it, and the help is written from it. Qt's own
// options (-platform, -display, ...) are accepted and left to Qt.
struct CommandLine {
    // Set when the program is to end at once with this status: --help,
    // --version and --impostazioni have printed what they show, or a
    // mistake has been reported (status 1).
    std::optional<int> exitStatus;
    // What the teacher chose, with the settings files of the user and of
    // the system.
    TeacherChoices choices;
    RecordChoices record;  // where the record is kept, and whose it is
    // The teacher's report or spreadsheet to make from the record, instead
    // of opening the windows.
    std::optional<record::ReportRequest> report;
    // The platform and display named by -platform and -display, if any,
    // escaped for showing: what Qt will try to open.
    std::string platform;
    std::string display;
    // The pupils with a profile in the class folder, when none is named: the
    // program asks "Chi sei?" first, then choosePupil().
    std::vector<std::string> pupilsToAsk;
    settings::CommandLine given;  // the options as typed, to choose again
};

CommandLine readCommandLine(const QStringList& arguments);

// The choices and the record once the pupil has said who they are: with
// their profile, the record kept under their name.
void choosePupil(CommandLine& line, const std::string& pupil);

}  // namespace melvora

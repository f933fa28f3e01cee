#pragma once
#include <QStringList>
#include <optional>

#include "common/teacherchoices.h"
#include "record/qtreport.h"

namespace melvora {

// The program's command line, read before any window exists, so that
// --help and --version work with no display at all.
//
// Every option the program takes is declared in one place, declareOptions()
// in qtcommandline.cpp, with its Italian help text; what an option chooses is
// read there too, in readOptions(), into CommandLine for the program to pass
// on to the logic it concerns. Qt's own options (-platform, -display, ...)
// are accepted and left to Qt.
struct CommandLine {
    // Set when the program is to end at once with this status: --help and
    // --version have printed what they show, a mistake has been reported.
    std::optional<int> exitStatus;
    // What the teacher turned on: automatic scanning and the voice, with
    // the settings files of the user and of the system.
    TeacherChoices choices;
    // The teacher's report or spreadsheet to make from the record, instead
    // of opening the windows.
    std::optional<record::ReportRequest> report;
    RecordChoices record;  // where the record is kept, and whose it is
};

CommandLine readCommandLine(const QStringList& arguments);

}  // namespace melvora

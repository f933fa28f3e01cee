#pragma once
#include <string>

namespace melvora::settings {

// The record's folder as the program starts: there, made now, missing, or
// one that cannot be made. A pupil's answers must have somewhere to go, and a
// teacher must know where that is: a folder that did not exist is made (with
// the folders above it, readable by the group, by nobody else; in a group's
// folder the group's to change too) and said so.
struct RecordFolder {
    enum class State { None, There, Made, Missing, Unusable };
    State state = State::None;
    std::string words;  // for the teacher, one line; empty when there or none
};

// The start window's bottom bar when the folder was made and nothing is wrong.
inline constexpr const char* recordFolderMadeNote = "Registro: cartella creata";

// Looks at `folder` (empty: no record is kept); with `make`, makes it when
// it is missing, otherwise only says that it will be made.
RecordFolder prepareRecordFolder(const std::string& folder, bool make);

}  // namespace melvora::settings

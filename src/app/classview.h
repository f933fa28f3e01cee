#pragma once
#include <string>
#include <vector>

#include "record/recordreport.h"

namespace melvora {

// The class at a glance, for the teacher's window: each pupil with the state
// of every objective, by word and colour, and the last day of practice;
// pupils with an objective "da aiutare" first, then by name.
struct ClassCell {
    record::ObjectiveState state = record::ObjectiveState::NotTried;
    std::string text;     // "raggiunto", as shown
    unsigned colour = 0;  // 0xRRGGBB, beside the word
    std::string
        spokenName;  // for a screen reader: "Anna, Esercizio 2, denominatore 5: raggiunto il 02/03/2026"
};

struct ClassRow {
    std::string pupil;
    std::string lastDay;  // 02/03/2026; "mai" when the pupil never practised
    bool needsHelp = false;
    std::vector<ClassCell> cells;  // one per objective, as ClassGlance::objectives
};

struct ClassGlance {
    std::vector<std::string> objectives;  // the columns' names: "Esercizio 2, denominatore 5"
    std::vector<ClassRow> rows;
    std::string summary;  // "30 alunni, 2 da aiutare"
};

// From the reports of the class's record and the names of its pupils'
// profiles (a pupil with a profile and no answer yet is shown too).
ClassGlance classGlanceOf(const std::vector<record::PupilReport>& reports,
                          const std::vector<std::string>& pupils);

// Reads the class folder's record and makes the glance; the problems met
// (damaged lines, unreadable files) are added to `problems`.
ClassGlance readClassGlance(const std::string& classFolder, const std::vector<std::string>& pupils,
                            std::vector<std::string>& problems);

}  // namespace melvora

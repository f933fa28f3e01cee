#pragma once
#include <string>
#include <vector>

namespace melvora {

// What a teacher chose for the pupils at start-up (command line, settings
// file). The defaults are the program as it always was: nothing moves by
// itself and nothing is spoken.
struct TeacherChoices {
    int scanStepMs = 0;             // automatic scanning: one step every so many milliseconds; 0 is off
    bool voice = false;             // the highlighted key and what the window says are spoken
    int scalePercent = 100;         // every window drawn this much larger, from 100 to 300
    std::string settingsNote{};     // a settings problem, for the start window's bottom bar; empty when none
    std::string settingsDetails{};  // the problems as printed at start-up, one per line (\r between)
    // Coloured parts in strong colours with a pattern, for low and
    // colour-deficient vision; off, the square keeps its usual colours.
    bool highContrast = false;
    // The teacher's record: the folder's full path, "sì" and "~/" already
    // resolved (empty: no record is kept, as the program always was), and
    // the pupil's name (empty: the login name).
    std::string recordFolder{};
    std::string pupil{};
    int dwellMs = 0;  // a key acts when the pointer rests on it this long; 0 is off
    // The inputs that are the switch, by name ("F7", "Space", "1", "clic"), at
    // most two; none: SPACE and ENTER, as always.
    std::vector<std::string> switches = {};
    int acceptanceMs = 0;  // a switch counts only when held this long
    int pauseAfterMs = 0;  // after a press acts, presses within this time are ignored
    // Row-and-column scanning: the scan visits the rows of keys first, and a
    // press enters a row to scan its keys; off, key after key.
    bool scanRows = false;
    // Automatic scanning rests after this many rounds without a press, until
    // the next press; 0: it never rests.
    int restAfterRounds = 0;
    // The first key of each round of automatic scanning is held this much
    // longer than the others.
    int firstStepExtraMs = 0;
    // A soft tick at each step of the scanning highlight, and a tone of its
    // own when a round begins again from the first key, below the voice.
    bool stepSound = false;
    // The pupil's language, by its code ("it", "en", ... in common/languages.h):
    // the words the pupil sees and hears, and the voice that says them.
    std::string language = "it";
    // The days of the checks of a pupil's plan (YYYY-MM-DD, in order): the
    // report tells each objective's state as of each of them.
    std::vector<std::string> checkDays = {};
    // With "Errato", one short sentence that names the kind of mistake,
    // shown, spoken and told to a screen reader before the offer of help.
    bool explainMistakes = false;
    // How exercise 2 draws its next fraction: at random (the usual draw), or
    // aimed at what the pupil has not reached yet.
    enum Practice : int { randomPractice = 0, adaptivePractice = 1 };
    int practice = randomPractice;
    // The denominators the teacher opened again for the practice that aims,
    // after the pupil needed help with them: "7:2026-03-20", one each.
    std::vector<std::string> reopened = {};
    // The pupil's code, in the teacher's reports, exports and workbooks in
    // place of the name; empty: the name.
    std::string code{};

    bool automaticScanning() const { return scanStepMs > 0; }
    bool operator==(const TeacherChoices&) const = default;
};

}  // namespace melvora

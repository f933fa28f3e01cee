#pragma once
#include <string>
#include <utility>

#include "common/catalogue.h"
#include "common/ports.h"
#include "common/record.h"
#include "common/teacherchoices.h"

namespace melvora {

// What the teacher chose for the pupils, with the ports that serve those
// choices: made once by the program and handed to every window and its logic.
// The voice and the steps' sound are always there: silent ones when the
// teacher did not turn them on, so that whoever speaks just speaks, and
// whoever steps the highlight just sounds the step.
struct Aids {
    Aids(TeacherChoices chosen, Voice& programVoice, Record* teachersRecord = nullptr,
         StepSound& programSteps = silentSteps())
        : choices(std::move(chosen)),
          voice(choices.voice ? programVoice : silentVoice()),
          record(teachersRecord),
          steps(choices.stepSound ? programSteps : silentSteps()) {}

    TeacherChoices choices;
    Voice& voice;              // the program's voice, or the silent one
    Record* record = nullptr;  // the teacher's record of every answer, when it is kept
    StepSound& steps;          // the program's steps' sound, or the silent one

    void say(const std::string& words) const {
        if (!words.empty()) voice.say(words);
    }
    void stepped(bool roundBegins) const { steps.stepped(roundBegins); }
    // The pupil's words: the catalogue of the language the teacher chose.
    const Words& words() const { return wordsOf(languageOfCode(choices.language).value_or(Language::it)); }
    // Nothing turned on and no record: the program as it always was.
    static const Aids& off();
    // Says nothing, and has always said it all.
    static Voice& silentVoice();
    // Sounds no step.
    static StepSound& silentSteps();
};

// A pacer that never steps: where no window paces automatic scanning.
Pacer& stillPacer();

}  // namespace melvora

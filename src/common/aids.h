#pragma once
#include <string>
#include <utility>

#include "common/ports.h"
#include "common/record.h"
#include "common/teacherchoices.h"

namespace melvora {

// What the teacher chose for the pupils, with the ports that serve those
// choices: made once by the program and handed to every window and its logic.
// The voice is always there: a silent one when the teacher did not turn it
// on, so that whoever speaks just speaks.
struct Aids {
    Aids(TeacherChoices chosen, Voice& programVoice, Record* teachersRecord = nullptr)
        : choices(std::move(chosen)),
          voice(choices.voice ? programVoice : silentVoice()),
          record(teachersRecord) {}

    TeacherChoices choices;
    Voice& voice;              // the program's voice, or the silent one
    Record* record = nullptr;  // the teacher's record of every answer, when it is kept

    void say(const std::string& words) const {
        if (!words.empty()) voice.say(words);
    }
    // Nothing turned on and no record: the program as it always was.
    static const Aids& off();
    // Says nothing, and has always said it all.
    static Voice& silentVoice();
};

// A pacer that never steps: where no window paces automatic scanning.
Pacer& stillPacer();

}  // namespace melvora

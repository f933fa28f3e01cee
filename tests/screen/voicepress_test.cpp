// With the voice, what a press changes of the square, and the answer shown
// after "SI", said in the words a screen reader hears; nothing more is said
// without the voice, nor for a press that changes nothing of the kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/keycodes.h"
#include "exercise2/exercise2.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"
#include "screen/spokenview.h"

namespace melvora {
namespace {

using K = Exercise2::Key;

class VoicePress : public ::testing::TestWithParam<bool> {
protected:
    RecordingPorts world;
    RecordingVoice voice;
    std::unique_ptr<Exercise2> e;

    void SetUp() override {
        TeacherChoices c;
        c.voice = GetParam();
        world.scriptTarget(3, 5);
        e = std::make_unique<Exercise2>(ExerciseScreen::Ports{world.clock, world.random, world.sound,
                                                              world.dialogs, world.navigator,
                                                              RecordingPorts::folder, Aids{c, voice}});
        e->Load();
        e->Activate();
    }
    void press(int code, int character = 0) {
        e->keyDown(code, character);
        e->keyUp(code);
    }
    // A key chosen by its digit, then ENTER; what the voice said for it.
    std::vector<std::string> saidFor(int digit) {
        press(keys::digit(digit));
        const std::size_t from = voice.said.size();
        press(keys::enter, keys::enter);
        return {voice.said.begin() + static_cast<long>(from), voice.said.end()};
    }
};

TEST_P(VoicePress, TheSquareAfterEachPressAndTheAnswerShownAfterSi) {
    const bool on = GetParam();
    const auto heard = [&](std::string words) {
        return on ? std::vector<std::string>{words} : std::vector<std::string>{};
    };
    // "+" of the parts: the square as a screen reader hears it.
    EXPECT_EQ(saidFor(3), heard("Il quadrato: diviso in due parti, nessuna colorata"));
    EXPECT_EQ(saidFor(1), heard("Il quadrato: diviso in due parti, una colorata"));
    // A wrong check: its outcome and the offer of help, as always; SI shows
    // the answer, which is said too.
    press(keys::letter('V'));
    press(keys::enter, keys::enter);
    ASSERT_TRUE(e->view().helpVisible);
    const std::size_t from = voice.said.size();
    press(keys::letter('S'));
    const std::vector<std::string> afterSi(voice.said.begin() + static_cast<long>(from), voice.said.end());
    EXPECT_EQ(afterSi, heard("Il quadrato: diviso in cinque parti, tre colorate"));
}

INSTANTIATE_TEST_SUITE_P(Voice, VoicePress, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace melvora

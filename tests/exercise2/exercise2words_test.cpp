// Exercise 2 in the pupil's language: the target, the outcome, the offer of
// help and the three refusals' message come from that language's catalogue,
// while the keys and their order stay what they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/keycodes.h"
#include "exercise2/exercise2.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"

namespace melvora {
namespace {

using Key = Exercise2::Key;

// Checks the words an exercise 2 window shows and speaks, once for each language in the table at
// the end. A row gives the language code and the phrases expected for it. The test opens a window
// on 3/5 with the voice on, answers wrongly and refuses help three times, and compares the row
// with the view, the recorded voice and the recorded dialogs. Rows are filled by position and
// every field is a `const char*`, so two swapped phrases still compile.
struct Spoken {
    const char* language;
    const char* target;  // 3/5
    const char* outcome;
    const char* wrongAndHelp;
    const char* refusalsTitle;
    const char* refusalsSaid;
    const char* whyVerificaIdle;
};

class InALanguage : public ::testing::TestWithParam<Spoken> {};

TEST_P(InALanguage, TheTargetTheOutcomeTheHelpAndTheThreeRefusals) {
    const Spoken& s = GetParam();
    RecordingPorts world;
    RecordingVoice voice;
    TeacherChoices choices;
    choices.voice = true;
    choices.language = s.language;
    world.scriptTarget(3, 5);
    Exercise2 e({world.clock, world.random, world.sound, world.dialogs, world.navigator,
                 RecordingPorts::folder, Aids{choices, voice}});
    e.Load();
    e.Activate();
    // Stops here if nothing was said, since `front()` on an empty vector is undefined.
    ASSERT_FALSE(voice.said.empty());
    EXPECT_EQ(voice.said.front(), s.target);
    // Asked before any click: the reason expected is that no part is coloured yet.
    EXPECT_EQ(e.whyIdle(Key::Verifica), s.whyVerificaIdle);

    const auto click = [&](FocusTarget target) {
        EXPECT_TRUE(e.mousePress(target));
        e.mouseRelease(target);
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        click(FocusTarget::key(Key::PartiPiu));
        click(FocusTarget::key(Key::ColoratePiu));
        click(FocusTarget::key(Key::Verifica));  // one coloured of three: wrong
        if (attempt == 0) {
            EXPECT_EQ(e.view().lblEsito, s.outcome);
            // Still the last phrase, because the recorded voice is never told to finish, so
            // whatever waits for its end stays unsaid.
            EXPECT_EQ(voice.said.back(), s.wrongAndHelp);
        }
        click(FocusTarget::help(1));  // NO
    }
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(world.dialogs.shown[0].title, s.refusalsTitle);
    // Searched for among all the phrases, so its place in the order is not checked here.
    EXPECT_NE(std::find(voice.said.begin(), voice.said.end(), s.refusalsSaid), voice.said.end());
}

// The language code becomes the test name's suffix, so it must be unique and hold only letters,
// digits or underscores: a code with a hyphen would be rejected.
INSTANTIATE_TEST_SUITE_P(
    Words, InALanguage,
    ::testing::Values(Spoken{"it", "tre quinti", "Errato", "Errato. Ti aiuto?", "Attenzione",
                             "Hai gi\u00e0 fatto tre tentativi. Ora intervengo io.",
                             "prima colora almeno una parte"},
                      Spoken{"ro", "trei cincimi", "Gre\u0219it", "Gre\u0219it. Te ajut?", "Aten\u021bie",
                             "Ai \u00eencercat deja de trei ori. Acum te ajut eu.",
                             "mai \u00eent\u00e2i coloreaz\u0103 cel pu\u021bin o parte"},
                      Spoken{"zh", "五分之三", "错误", "错误。要帮忙吗？", "注意",
                             "你已经试了三次。 现在我来帮你。", "先至少涂一份"},
                      Spoken{"ar", "ثَلَاثَةُ أَخْمَاسٍ", "خَطَأٌ", "خَطَأٌ. هَلْ أُسَاعِدُكَ؟", "اِنْتِبَاهٌ",
                             "لَقَدْ حَاوَلْتَ ثَلَاثَ مَرَّاتٍ. الْآنَ سَأُسَاعِدُكَ أَنَا.", "لَوِّنْ جُزْءًا وَاحِدًا عَلَى الْأَقَلِّ أَوَّلًا"}),
    [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace melvora

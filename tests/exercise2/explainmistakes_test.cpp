// "spiega-errori": with "Errato", the kind of mistake named in one sentence,
// shown under the square, said by the voice and told to a screen reader
// before "Ti aiuto ?"; off, the outcome stays as it always was.
#include <gtest/gtest.h>

#include <memory>

#include "exercise2/exercise2.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"
#include "screen/spokenview.h"

namespace melvora {
namespace {

using Key = Exercise2::Key;

class ExplainMistakes : public ::testing::Test {
protected:
    RecordingPorts world;
    ManualPacer pacer;
    RecordingVoice voice;
    std::unique_ptr<Exercise2> e;

    void open(bool explain, int n, int d) {
        TeacherChoices choices;
        choices.voice = true;
        choices.explainMistakes = explain;
        world.scriptTarget(n, d);
        e = std::make_unique<Exercise2>(
            ExerciseScreen::Ports{world.clock, world.random, world.sound, world.dialogs, world.navigator,
                                  RecordingPorts::folder, Aids{choices, voice}, pacer});
        e->Load();
        e->Activate();
    }
    void click(FocusTarget t) {
        ASSERT_TRUE(e->mousePress(t));
        e->mouseRelease(t);
    }
    // `parts` parts with `coloured` of them red, then "Verifica".
    Telling check(int parts, int coloured) {
        for (int i = 1; i < parts; ++i) click(FocusTarget::key(Key::PartiPiu));
        for (int i = 0; i < coloured; ++i) click(FocusTarget::key(Key::ColoratePiu));
        voice.said.clear();
        const ExerciseView before = e->view();
        click(FocusTarget::key(Key::Verifica));
        return tellingBetween(before, e->view());
    }
};

TEST_F(ExplainMistakes, TheSentenceShownSaidAndToldBeforeTheHelp) {
    struct Case {
        bool explain;
        int n, d, parts, coloured;
        std::string shown;
        std::string said;
    };
    const std::vector<Case> cases = {
        {true, 2, 5, 5, 3, "Hai contato le parti bianche.",
         "Errato. Hai contato le parti bianche. Ti aiuto?"},
        {true, 1, 3, 4, 1, "Hai confrontato le parti colorate\rcon quelle bianche.",
         "Errato. Hai confrontato le parti colorate con quelle bianche. Ti aiuto?"},
        {true, 1, 2, 4, 2, "Vale lo stesso, ma conta le parti\rcome sono divise.",
         "Errato. Vale lo stesso, ma conta le parti come sono divise. Ti aiuto?"},
        // A wrong answer of no known kind: "Errato" alone.
        {true, 2, 5, 4, 1, "", "Errato. Ti aiuto?"},
        // Off: as the program always was.
        {false, 2, 5, 5, 3, "", "Errato. Ti aiuto?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said + (c.explain ? " (on)" : " (off)"));
        open(c.explain, c.n, c.d);
        const Telling told = check(c.parts, c.coloured);
        EXPECT_EQ(e->view().lblEsito, "Errato");
        EXPECT_EQ(e->view().explanation, c.shown);
        EXPECT_TRUE(e->view().helpVisible);
        ASSERT_FALSE(voice.said.empty());
        EXPECT_EQ(voice.said.front(), c.said);
        const std::string heard = c.said.substr(0, c.said.size() - std::string(" Ti aiuto?").size());
        EXPECT_EQ(told.withHelp.substr(0, heard.size()), heard) << told.withHelp;
        // The sentence goes with the help panel.
        click(FocusTarget::help(1));
        EXPECT_EQ(e->view().explanation, "");
    }
}

}  // namespace
}  // namespace melvora

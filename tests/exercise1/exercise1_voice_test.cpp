// Exercise 1 with the voice: the question (the square) said as each exercise
// begins, as exercise 2 says the fraction it asks for, and the fraction said
// as the pupil types it, once each step, whatever the way of pressing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/keycodes.h"
#include "common/spokentext.h"
#include "exercise1/exercise1.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"

namespace melvora {
namespace {

using K = Exercise1::Key;

class Exercise1Voice : public ::testing::Test {
protected:
    RecordingPorts world;
    ManualPacer pacer;
    RecordingVoice voice;
    std::unique_ptr<Exercise1> e;

    void SetUp() override {
        TeacherChoices choices;
        choices.voice = true;
        e = std::make_unique<Exercise1>(
            ExerciseScreen::Ports{world.clock, world.random, world.sound, world.dialogs, world.navigator,
                                  RecordingPorts::folder, Aids{choices, voice}, pacer});
        e->Load();
        e->Activate();
        voice.hearAll();
    }
    std::string question() const {
        return "Il quadrato: " + squareDescription(4, e->rispostaAttesa()[0] - '0');
    }
    // What a click of each key makes the voice say.
    std::vector<std::string> clicks(std::initializer_list<int> ks) {
        std::vector<std::string> heard;
        for (const int k : ks) {
            voice.said.clear();
            e->mousePress(FocusTarget::key(k));
            e->mouseRelease(FocusTarget::key(k));
            voice.hearAll();
            EXPECT_LE(voice.said.size(), 1u) << "key " << k << " made the voice say twice";
            heard.push_back(voice.said.empty() ? std::string() : voice.said.front());
        }
        return heard;
    }
};

TEST_F(Exercise1Voice, TheQuestionIsSaidFirstAsTheExerciseOpens) {
    ASSERT_FALSE(voice.said.empty());
    EXPECT_EQ(voice.said.front(), question());
}

TEST_F(Exercise1Voice, TheFractionIsSaidAsItIsTypedOnceEachStep) {
    const struct {
        std::vector<int> keys;
        std::vector<std::string> heard;
    } cases[] = {
        {{3, K::Linea, 4}, {"tre", "tre fratto", "tre quarti"}},
        {{1, 2, K::Linea, 1, 5},
         {"uno", "dodici", "dodici fratto", "dodici fratto uno", "dodici fratto quindici"}},
        // "0" cannot begin a numerator: it types nothing, and nothing is said; a denominator may.
        {{0, 2, K::Linea, 0, 4}, {"", "due", "due fratto", "due fratto zero", "due quarti"}},
    };
    for (const auto& c : cases) {
        SetUp();
        std::vector<std::string> heard;
        for (const int k : c.keys) {
            const auto one = clicks({k});
            heard.push_back(one.front());
        }
        // The key's own words are not the fraction: compare only what the typing said.
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(Exercise1Voice, TheNextExerciseSaysItsQuestion) {
    // A right answer, then "Nuova frazione": the new square is said.
    const int n = e->rispostaAttesa()[0] - '0';
    clicks({n, K::Linea, 4, K::Verifica});
    voice.said.clear();
    clicks({K::Nuova});
    ASSERT_FALSE(voice.said.empty());
    EXPECT_EQ(voice.said.front(), question());
}

}  // namespace
}  // namespace melvora

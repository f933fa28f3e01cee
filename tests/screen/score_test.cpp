#include "screen/score.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "exercise2/exercise2.h"
#include "fakes/recorders.h"

namespace melvora {
namespace {

// One exercise started at `start`, checked at each of `checks` (seconds of
// the day): what the two time labels show after the last check.
struct TimingCase {
    std::string name;
    float start;
    std::vector<float> checks;
    std::string partial;
    std::string total;
    int totalSeconds;  // the real total, behind the cap
};

// The seconds are cut, never rounded; an answer of 100 s or more shows "99",
// a total of 1000 s or more "999", and the real values go on behind the caps.
TEST(ScoreTiming, AnswerAndTotalTexts) {
    const std::vector<TimingCase> cases{
        {"7.8 s", 36000.0f, {36007.8f}, " 7", " 7", 7},
        {"5.9 s is cut to 5", 36000.0f, {36005.9f}, " 5", " 5", 5},
        {"under a second", 36000.0f, {36000.3f}, " 0", " 0", 0},
        {"99.9 s", 36000.0f, {36099.9f}, " 99", " 99", 99},
        {"100.2 s", 36000.0f, {36100.2f}, "99", " 100", 100},
        {"a total of exactly 999", 36000.0f, {36500.5f, 36499.2f}, "99", " 999", 999},
        {"a total of 1000", 36000.0f, {36500.5f, 36500.2f}, "99", "999", 1000},
        {"one answer of 999 s", 1000.0f, {1999.5f}, "99", " 999", 999},
        {"two checks of one exercise both count from its start",
         36000.0f,
         {36010.5f, 36025.2f},
         " 25",
         " 35",
         35},
        {"across midnight", 86399.0f, {5.0f}, " 6", " 6", 6},
        {"late in the day to just after midnight", 86340.25f, {0.5f}, " 60", " 60", 60},
        // A reading a moment before the start is taken as a day later, less
        // that moment: never a whole day, however the readings round.
        {"two milliseconds short of a day", 1.518f, {1.516f}, "99", "999", Score::maxShort},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Score score;
        score.start(c.start);
        for (float t : c.checks) score.check(t);
        EXPECT_GE(score.answerSeconds(), 0);
        EXPECT_LT(score.answerSeconds(), 86400) << "one answer within one day";
        EXPECT_EQ(score.partialText(), c.partial);
        EXPECT_EQ(score.totalText(), c.total);
        EXPECT_EQ(score.totalSeconds(), c.totalSeconds);
    }
}

// The 16-bit counters stop at 32767 instead of wrapping to negative values;
// the wrong-answer count is 32-bit and goes on.
TEST(ScoreLimits, SixteenBitCountersHoldAt32767) {
    Score score;
    for (int i = 0; i < 40000; ++i) {
        score.countRight();
        score.countWrong();
        score.nextOperation();
    }
    EXPECT_EQ(score.right(), 32767);
    EXPECT_EQ(score.rightText(), "32767");
    EXPECT_EQ(score.operation(), 32767);
    EXPECT_EQ(score.operationText(), "32767");
    EXPECT_EQ(score.wrong(), 40000);
    EXPECT_EQ(score.wrongText(), "40000");

    score.start(0.0f);
    score.check(20000.0f);
    score.check(20000.0f);
    EXPECT_EQ(score.totalSeconds(), 32767);
    EXPECT_EQ(score.totalText(), "999");
    score.check(20000.0f);
    EXPECT_EQ(score.totalSeconds(), 32767);
}

// The score panel as exercise 2 fills it, target 1/2: one part coloured of two.
class ScorePanel : public ::testing::Test {
protected:
    RecordingPorts world;
    std::unique_ptr<Exercise2> e;

    void SetUp() override {
        world.scriptTarget(1, 2);
        e = std::make_unique<Exercise2>(world.ports());
        e->Load();
        e->Activate();
    }
    void buildRightAnswer() {
        e->AumentaParti();
        e->AumentaColorate();
    }
};

TEST_F(ScorePanel, EmptyRightAfterOpening) {
    const ExerciseView& v = e->view();
    EXPECT_EQ(v.LblOperazione, "1");
    EXPECT_EQ(v.lblRisEsatte, "");
    EXPECT_EQ(v.lblRisErrate, "");
    EXPECT_EQ(v.LblTempoParziale, "");
    EXPECT_EQ(v.LblTempoTotale, "");
    EXPECT_EQ(v.lblEsito, "");
}

TEST_F(ScorePanel, FirstRightAnswerLeavesTheWrongCountBlank) {
    buildRightAnswer();
    world.clock.advance(7.8f);
    e->VerificaRisposta();
    EXPECT_EQ(e->view().lblRisEsatte, "1");
    EXPECT_EQ(e->view().lblRisErrate, "");
    EXPECT_EQ(e->view().LblTempoParziale, " 7");
    EXPECT_EQ(e->view().LblTempoTotale, " 7");
}

TEST_F(ScorePanel, FirstWrongAnswerShowsZeroRight) {
    e->AumentaColorate();
    e->VerificaRisposta();
    EXPECT_EQ(e->view().lblRisEsatte, "0");
    EXPECT_EQ(e->view().lblRisErrate, "1");
}

// The refused help does not restart the clock: the second check counts from
// the start of the exercise too, and both checks add to the total.
TEST_F(ScorePanel, WrongThenRightInOneExerciseBothCountFromItsStart) {
    world.clock.advance(10.5f);
    e->AumentaColorate();
    e->VerificaRisposta();
    EXPECT_EQ(e->view().LblTempoParziale, " 10");
    EXPECT_EQ(e->view().LblTempoTotale, " 10");

    e->NoNo();
    buildRightAnswer();
    world.clock.set(36025.2f);
    e->VerificaRisposta();
    EXPECT_EQ(e->view().lblEsito, "Esatto");
    EXPECT_EQ(e->view().LblTempoParziale, " 25");
    EXPECT_EQ(e->view().LblTempoTotale, " 35");
    EXPECT_EQ(e->view().lblRisEsatte, "1");
    EXPECT_EQ(e->view().lblRisErrate, "1");
}

// A new exercise restarts the clock and empties the answer time, and keeps
// what the panel has counted so far.
TEST_F(ScorePanel, NewExerciseRestartsTheClockAndKeepsTheCounts) {
    buildRightAnswer();
    world.clock.advance(12.0f);
    e->VerificaRisposta();

    world.clock.advance(30.0f);
    world.scriptTarget(1, 2);
    e->NuovaFrazione();
    EXPECT_EQ(e->view().LblOperazione, "2");
    EXPECT_EQ(e->view().LblTempoParziale, "");
    EXPECT_EQ(e->view().lblEsito, "");
    EXPECT_EQ(e->view().LblTempoTotale, " 12");
    EXPECT_EQ(e->view().lblRisEsatte, "1");

    buildRightAnswer();
    world.clock.advance(4.5f);
    e->VerificaRisposta();
    EXPECT_EQ(e->view().LblTempoParziale, " 4");
    EXPECT_EQ(e->view().LblTempoTotale, " 16");
    EXPECT_EQ(e->view().lblRisEsatte, "2");
    EXPECT_EQ(e->view().lblRisErrate, "");
}

}  // namespace
}  // namespace melvora

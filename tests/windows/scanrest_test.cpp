// Automatic scanning that rests, by real X input (xdotool): after the
// teacher's rounds without a press the highlight stops and the keypad says
// so; the next press of the switch only wakes the scan, and the press after
// it acts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <memory>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise2/frmoperativo2.h"
#include "screen/autoscan.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

TEST(ScanRest, TheScanRestsAfterItsRoundsAndTheNextPressOnlyWakesIt) {
    TeacherChoices choices;
    choices.scanStepMs = 500;
    choices.switches = {"F7"};
    choices.restAfterRounds = 1;
    QtProgram program(choices);
    auto* w = openExercise<frmOperativo2>(program, 2, Exercise2::PartiPiu);
    ASSERT_NE(w, nullptr);
    auto* note = w->findChild<QLabel*>(QStringLiteral("restNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());
    // One round: the highlight comes back to the first key, and rests there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return note->isVisible(); }, 15000)) << "the scan never rested";
    EXPECT_EQ(note->text(), QString::fromUtf8(std::string(AutoScan::restingWords).c_str()));
    EXPECT_EQ(w->logic().view().focus, FocusTarget::key(Exercise2::PartiPiu));
    const ExerciseView resting = w->logic().view();
    QTest::qWait(1200);  // nothing may happen for a while: more than two steps
    EXPECT_EQ(w->logic().view(), resting) << "the resting scan moved";
    // The press wakes the scan and presses nothing.
    const int parts = w->exercise().contaParti();
    ASSERT_TRUE(xdoKey("F7"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !note->isVisible(); }, 3000));
    EXPECT_EQ(w->exercise().contaParti(), parts) << "the waking press acted";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !(w->logic().view().focus == FocusTarget::key(Exercise2::PartiPiu)); }, 3000))
        << "the scan did not start again";
}

// The first key of each round is held longer: back on it, the highlight
// stays there well past a step, and a real press of the switch then acts on
// it. Only lower bounds are checked: a busy machine makes steps later, never
// earlier.
TEST(ScanRest, TheFirstKeyOfEachRoundIsHeldLonger) {
    TeacherChoices choices;
    choices.scanStepMs = 300;
    choices.switches = {"F7"};
    choices.firstStepExtraMs = 3000;
    QtProgram program(choices);
    auto* w = openExercise<frmOperativo2>(program, 2, Exercise2::PartiPiu);
    ASSERT_NE(w, nullptr);
    const auto onFirst = [&] { return w->logic().view().focus == FocusTarget::key(Exercise2::PartiPiu); };
    // Round one leaves the first key, and round two comes back to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !onFirst(); }, 8000)) << "the scan never left the first key";
    ASSERT_TRUE(QTest::qWaitFor(onFirst, 8000)) << "the scan never came round again";
    QTest::qWait(1000);  // more than three steps of the others
    ASSERT_TRUE(onFirst()) << "the first key was not held longer";
    const int parts = w->exercise().contaParti();
    ASSERT_TRUE(xdoKey("F7"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->exercise().contaParti() == parts + 1; }, 3000))
        << "the press on the held first key did not act";
}

}  // namespace
}  // namespace melvora

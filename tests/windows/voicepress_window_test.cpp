// With the voice, by real X input (xdotool) on exercise 2's window, worked
// by two switches: each press of "+" says the square as it has become, in a
// screen reader's words; the voice is a recording one, that says at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "app/frminizio.h"
#include "exercise2/frmoperativo2.h"
#include "fakes/fakeclockrandom.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

TEST(VoicePressWindow, EachPlusSaysTheSquareAsItHasBecome) {
    ManualClock clock{36000.0f};
    ScriptedRandom random;
    random.script({4.5 / 9, 2.5 / 5});  // the target 3/5
    RecordingSound sound;
    RecordingVoice voice;
    TeacherChoices choices;
    choices.voice = true;
    choices.switches = {"1", "2"};
    const Aids aids(choices, voice);
    frmOperativo2 w(ProgramPorts{clock, random, sound, [] {}, aids});
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == w.keyWidget(Exercise2::PartiPiu); }, 3000));
    for (const char* parts : {"due", "tre", "quattro"}) {
        const std::string words = std::string("Il quadrato: diviso in ") + parts + " parti, nessuna colorata";
        voice.hearAll();
        ASSERT_TRUE(xdoKey("2"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !voice.said.empty() && voice.said.back() == words; }, 3000))
            << "not said: " << words << "; last said: " << (voice.said.empty() ? "" : voice.said.back());
    }
    w.close();
}

}  // namespace
}  // namespace melvora

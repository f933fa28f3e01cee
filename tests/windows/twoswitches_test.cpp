// Two switches by real X input (xdotool), with no automatic scanning: the
// first moves the highlight, the second presses. The move switch reaches
// every key the pupil may need, the start window's menu and the exercises'
// exit keys included, so that a pupil with two switches is never trapped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

class TwoSwitches : public ::testing::Test {
protected:
    std::unique_ptr<QtProgram> program;
    int presses = 0;

    frmInizio* begin(bool rows = false) {
        TeacherChoices choices;
        choices.switches = {"1", "2"};
        choices.scanRows = rows;
        program = std::make_unique<QtProgram>(choices);
        program->start();
        frmInizio* start = program->startWindow();
        return QTest::qWaitForWindowActive(start) ? start : nullptr;
    }
    // The move switch once, and the highlight's next place: `where` must
    // change, for a move that does nothing is a trap.
    template <class Where>
    bool moveOnce(const Where& where) {
        const auto before = where();
        ++presses;
        return xdoKey("1") && QTest::qWaitFor([&] { return where() != before; }, 3000);
    }
    // Moves until `there` holds, in at most `most` moves.
    template <class Where>
    bool moveUntil(const Where& where, const std::function<bool()>& there, int most = 20) {
        for (int step = 0; step < most && !there(); ++step)
            if (!moveOnce(where)) return false;
        return there();
    }
    bool press() {
        ++presses;
        return xdoKey("2");
    }
    template <class Window>
    Window* opened() {
        if (!QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }, 15000)) return nullptr;
        auto* w = qobject_cast<Window*>(program->exerciseWindow());
        if (!w || !QTest::qWaitForWindowActive(w)) return nullptr;
        return w;
    }
};

QString esito(QtExerciseWindow* w) {
    return w->controls().label("lblEsito")->text();
}

// The start window: the move switch passes the three buttons, then the menu's
// two entries, and comes back to the first button; the press switch opens the
// instructions from their entry and closes them again.
TEST_F(TwoSwitches, TheMoveSwitchReachesTheStartWindowsMenu) {
    frmInizio* start = begin();
    ASSERT_NE(start, nullptr);
    const auto where = [&] { return start->menu().focus(); };
    std::vector<int> seen{where()};
    for (int step = 0; step < 5; ++step) {
        ASSERT_TRUE(moveOnce(where)) << "the move switch did not move from " << where();
        seen.push_back(where());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, StartMenu::autoreEntry, StartMenu::istruzioniEntry, 0}));
    ASSERT_TRUE(moveUntil(where, [&] { return where() == StartMenu::istruzioniEntry; }));
    // The instructions run a loop of their own: the press that closes them
    // is sent from inside it, once they are on the screen with the keys.
    QString opened;
    auto modal = whenModal([&](QWidget* m) {
        opened = m->objectName();
        press();
    });
    ASSERT_TRUE(press());
    ASSERT_TRUE(QTest::qWaitFor([&] { return modal->seen && !QApplication::activeModalWidget(); }, 8000))
        << "the press switch did not open the instructions";
    modal->stop();
    EXPECT_EQ(opened, QStringLiteral("frmIstruFraz1"));
    EXPECT_FALSE(modal->forced) << "the press switch did not close the instructions";
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    // And on from the entry it left.
    ASSERT_TRUE(moveOnce(where));
    EXPECT_EQ(where(), 0);
}

// Exercise 1 to a right answer, then out by "Esco", all by the two switches.
TEST_F(TwoSwitches, Exercise1ToARightAnswerAndOutByEsco) {
    frmInizio* start = begin();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(press());
    auto* w = opened<frmOperativo1>();
    ASSERT_NE(w, nullptr);
    QElapsedTimer clock;
    clock.start();
    presses = 0;
    const auto where = [] { return QApplication::focusWidget(); };
    const auto focusOn = [&](int k) {
        return [w, k] { return QApplication::focusWidget() == w->keyWidget(k); };
    };
    const std::string answer = w->exercise().rispostaAttesa();  // "n/4"
    ASSERT_EQ(answer.size(), 3u);
    const int numerator = answer[0] - '0';
    // The numerator never begins with 0: the scan begins on 1.
    ASSERT_TRUE(QTest::qWaitFor(focusOn(1), 3000));
    for (const int k :
         {numerator, static_cast<int>(Exercise1::Linea), 4, static_cast<int>(Exercise1::Verifica)}) {
        ASSERT_TRUE(moveUntil(where, focusOn(k))) << "the move switch never reached key " << k;
        const ExerciseView before = w->exercise().view();
        ASSERT_TRUE(press());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !(w->exercise().view() == before); }, 3000))
            << "the press switch did nothing on key " << k;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return esito(w) == QStringLiteral("Esatto"); }, 3000));
    std::printf("two switches: exercise 1 (%s) right in %d presses, %.1f s\n", answer.c_str(), presses,
                clock.elapsed() / 1000.0);
    // Only "Nuova frazione" and "Esco" act now: the move switch goes between them.
    ASSERT_TRUE(moveUntil(where, focusOn(Exercise1::Esco), 3)) << "\"Esco\" is never reached";
    QPointer<frmOperativo1> closing(w);
    ASSERT_TRUE(press());
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 3000))
        << "\"Esco\" did not close the exercise";
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
}

// SPACE and ENTER alone keep their own scan: SPACE never reaches "Esco", nor
// the start window's menu.
TEST_F(TwoSwitches, SpaceAloneStillNeverReachesTheExitKeyNorTheMenu) {
    program = std::make_unique<QtProgram>(TeacherChoices{});
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    for (int step = 0; step < 7; ++step) {
        ASSERT_TRUE(xdoKey("space"));
        const int expected = (step + 1) % StartMenu::buttonCount;
        ASSERT_TRUE(QTest::qWaitFor([&] { return start->menu().focus() == expected; }, 3000))
            << "SPACE went to " << start->menu().focus();
    }
}

}  // namespace
}  // namespace melvora

// Scanning by rows, by real X input (xdotool): with one switch and automatic
// scanning, and with two switches. The highlight lights a whole row, a press
// enters it, a press on a key acts and the rows begin again, or the key the
// press made able to act takes the highlight; exercise 1 is answered right
// and left by "Esco", exercise 2's "+" is pressed again and again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <memory>
#include <string>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise1/exercise1layout.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/binding.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

struct Mode {
    const char* name;
    int scanStepMs;  // 0: two switches, "1" moves and "2" presses
};

class RowScanning : public ::testing::TestWithParam<Mode> {
protected:
    std::unique_ptr<QtProgram> program;
    QtExerciseWindow* w = nullptr;
    int presses = 0;

    bool automatic() const { return GetParam().scanStepMs > 0; }
    frmInizio* begin() {
        TeacherChoices choices;
        choices.scanStepMs = GetParam().scanStepMs;
        choices.switches = automatic() ? std::vector<std::string>{"F7"} : std::vector<std::string>{"1", "2"};
        choices.scanRows = true;
        program = std::make_unique<QtProgram>(choices);
        program->start();
        frmInizio* start = program->startWindow();
        return QTest::qWaitForWindowActive(start) ? start : nullptr;
    }
    template <class Window>
    Window* opened() {
        if (!QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }, 15000)) return nullptr;
        auto* ex = qobject_cast<Window*>(program->exerciseWindow());
        if (!ex || !QTest::qWaitForWindowActive(ex)) return nullptr;
        w = ex;
        return ex;
    }
    const ExerciseView& view() const { return w->logic().view(); }
    bool press() {
        ++presses;
        return xdoKey(automatic() ? "F7" : "2");
    }
    // Until `there`: by itself under automatic scanning, by the move switch otherwise.
    bool until(const std::function<bool()>& there) {
        if (automatic()) return QTest::qWaitFor(there, 20000);
        for (int step = 0; step < 20 && !there(); ++step) {
            const ExerciseView before = view();
            ++presses;
            if (!xdoKey("1") || !QTest::qWaitFor([&] { return !(view() == before); }, 3000)) return false;
        }
        return there();
    }
    // Every key of the lit row wears the focus colour and the ring on the screen.
    bool rowShownLit(int row) const {
        for (int k = 0; k < Exercise1::keyCount; ++k)
            if (exercise1layout::scanRows[static_cast<std::size_t>(k)] == row &&
                view().keys[static_cast<std::size_t>(k)].usable &&
                (w->keyWidget(k)->back() != qcolour(colours::keyFocused) || !w->keyWidget(k)->lookFocused()))
                return false;
        return true;
    }
    // The row that holds key k, entered, and k pressed; or k at once, when
    // the press before made it able to act and it took the highlight.
    bool pressKey(int k, int row) {
        if (!view().scanOnRow && view().focus == FocusTarget::key(k)) {
            const ExerciseView before = view();
            return press() && QTest::qWaitFor([&] { return !(view() == before); }, 3000);
        }
        const auto onRow = [&] {
            return view().scanOnRow && view().focus.kind == FocusTarget::Kind::Key &&
                   exercise1layout::scanRows[static_cast<std::size_t>(view().focus.index)] == row;
        };
        if (!until(onRow)) return false;
        EXPECT_TRUE(rowShownLit(row)) << "row " << row << " is not lit on the screen";
        if (!press() || !QTest::qWaitFor([&] { return !view().scanOnRow; }, 3000)) return false;
        if (!until([&] { return view().focus == FocusTarget::key(k); })) return false;
        const ExerciseView before = view();
        return press() && QTest::qWaitFor([&] { return !(view() == before); }, 3000);
    }
};

TEST_P(RowScanning, Exercise1RightByRowsAndOutByEsco) {
    frmInizio* start = begin();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->menu().focus() == 0; }, 3000));
    ASSERT_TRUE(xdoKey(automatic() ? "F7" : "2"));
    auto* ex = opened<frmOperativo1>();
    ASSERT_NE(ex, nullptr);
    QElapsedTimer clock;
    clock.start();
    const std::string answer = ex->exercise().rispostaAttesa();  // "n/4"
    ASSERT_EQ(answer.size(), 3u);
    const int n = answer[0] - '0';
    const auto rowOf = [](int k) { return exercise1layout::scanRows[static_cast<std::size_t>(k)]; };
    EXPECT_TRUE(view().scanOnRow) << "the window opens with its first row lit";
    ASSERT_TRUE(pressKey(n, rowOf(n)));
    // The numerator makes the bar able to act: it takes the highlight.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().focus == FocusTarget::key(Exercise1::Linea); }, 3000));
    EXPECT_FALSE(view().scanOnRow);
    ASSERT_TRUE(pressKey(Exercise1::Linea, rowOf(Exercise1::Linea)));
    // Then the rows again from the first.
    EXPECT_TRUE(view().scanOnRow);
    EXPECT_TRUE(rowShownLit(0));
    ASSERT_TRUE(pressKey(4, rowOf(4)));
    EXPECT_EQ(view().focus, FocusTarget::key(Exercise1::Verifica));
    ASSERT_TRUE(pressKey(Exercise1::Verifica, rowOf(Exercise1::Verifica)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ex->exercise().rispostaAlunno() == answer; }, 3000));
    EXPECT_EQ(ex->controls().label("lblEsito")->text(), QStringLiteral("Esatto"));
    std::printf("%s by rows: exercise 1 (%s) right in %d presses, %.1f s\n", GetParam().name, answer.c_str(),
                presses, clock.elapsed() / 1000.0);
    // Only "Nuova frazione" and "Esco" can act, in one row: key by key.
    ASSERT_TRUE(until([&] { return view().focus == FocusTarget::key(Exercise1::Esco); }));
    EXPECT_FALSE(view().scanOnRow);
    QPointer<frmOperativo1> closing(ex);
    ASSERT_TRUE(press());
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 3000))
        << "\"Esco\" did not close the exercise";
}

// A row entered by mistake is left: after its last key the row is lit once
// more, and a press there takes the highlight back to the first row, with no
// key pressed on the way.
TEST_P(RowScanning, ARowEnteredByMistakeIsLeftByAPressAfterItsLastKey) {
    frmInizio* start = begin();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->menu().focus() == 0; }, 3000));
    ASSERT_TRUE(xdoKey(automatic() ? "F7" : "2"));
    auto* ex = opened<frmOperativo1>();
    ASSERT_NE(ex, nullptr);
    const auto rowOf = [](int k) { return exercise1layout::scanRows[static_cast<std::size_t>(k)]; };
    const int mistaken = rowOf(4);  // the second row of digits
    const auto rowLit = [&](int row) {
        return view().scanOnRow && view().focus.kind == FocusTarget::Kind::Key &&
               rowOf(view().focus.index) == row;
    };
    ASSERT_TRUE(until([&] { return rowLit(mistaken); }));
    ASSERT_TRUE(press());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view().scanOnRow; }, 3000)) << "the row was not entered";
    // Through its keys, pressing none, to the row lit once more.
    ASSERT_TRUE(until([&] { return rowLit(mistaken); }));
    EXPECT_TRUE(rowShownLit(mistaken));
    ASSERT_TRUE(press());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowLit(0); }, 3000)) << "the press did not leave the row";
    EXPECT_TRUE(rowShownLit(0));
    EXPECT_EQ(view().lblRisultato1, "?") << "leaving the row pressed a key";
    // The first row is entered as any row is, and its key acts.
    const std::string answer = ex->exercise().rispostaAttesa();
    const int n = answer[0] - '0';
    ASSERT_TRUE(pressKey(n, rowOf(n)));
    EXPECT_EQ(view().lblRisultato1, answer.substr(0, 1));
    QPointer<frmOperativo1> closing(ex);
    ex->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 3000));
}

TEST_P(RowScanning, Exercise2sPlusCountsAgainWithoutLeavingItsRow) {
    frmInizio* start = begin();
    ASSERT_NE(start, nullptr);
    if (automatic()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return start->menu().focus() == 1; }, 5000));
    } else {
        ASSERT_TRUE(xdoKey("1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return start->menu().focus() == 1; }, 3000));
    }
    ASSERT_TRUE(xdoKey(automatic() ? "F7" : "2"));
    auto* ex = opened<frmOperativo2>();
    ASSERT_NE(ex, nullptr);
    const Exercise2& e = ex->exercise();
    // Each key of exercise 2 is a row of its own: the press on the row is the
    // key's, and "+" keeps the highlight to be pressed again.
    ASSERT_EQ(view().focus, FocusTarget::key(Exercise2::PartiPiu));
    const int parts = e.contaParti();
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(press());
        ASSERT_TRUE(QTest::qWaitFor([&] { return e.contaParti() == std::min(parts + i, 9); }, 3000));
        EXPECT_EQ(view().focus, FocusTarget::key(Exercise2::PartiPiu));
        EXPECT_FALSE(view().scanOnRow) << "the row was left after a count";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RowScanning,
                         ::testing::Values(Mode{"one switch at 1 s", 1000}, Mode{"two switches", 0}),
                         [](const auto& info) {
                             return info.param.scanStepMs > 0 ? "OneSwitch" : "TwoSwitches";
                         });

}  // namespace
}  // namespace melvora

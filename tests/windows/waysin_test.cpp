// Pupil windows by every way in, by real X input: the start window, "Chi
// sei?" and exercise 1 by the mouse, the keyboard's own keys, SPACE and
// ENTER, one switch with automatic scanning, two switches and dwell. Each
// way reaches every key that can act, and takes the way out: "Esci" ends the
// program; a name on the second page opens the start window; exercise 1,
// opened from the start window, answered right and left by "Esco", and
// exercise 2 likewise by "Esci" (SPACE never reaches the exit keys, as
// described: its pupil leaves by another way).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frmchisei.h"
#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/keywidget.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

enum class Way { mouse, keyboard, spaceEnter, oneSwitch, twoSwitches, dwell };

struct WayIn {
    const char* name;
    Way way;
    TeacherChoices choices;
};

std::vector<WayIn> waysIn() {
    TeacherChoices one;
    one.scanStepMs = 1200;  // time enough for the press to arrive while the key is lit
    one.switches = {"F7"};
    TeacherChoices two;
    two.switches = {"F7", "F8"};
    TeacherChoices dwell;
    dwell.dwellMs = 600;  // time enough to leave a counting key before it counts once more
    // The mouse before dwell: a program of this test process that ended
    // inside a mouse click on "Esci" must leave the next program's dwell whole.
    return {{"the mouse", Way::mouse, {}},
            {"dwell", Way::dwell, dwell},
            {"the keyboard's own keys", Way::keyboard, {}},
            {"SPACE and ENTER", Way::spaceEnter, {}},
            {"one switch", Way::oneSwitch, one},
            {"two switches", Way::twoSwitches, two}};
}

// A pupil working one window: `focus` is the key the highlight is on, `key`
// the widget of a key, `digit` the keyboard's key that chooses it.
struct Pupil {
    Way way;
    std::function<int()> focus;
    std::function<QWidget*(int)> key;

    // The highlight onto key i, the way this pupil moves it; the mouse and
    // dwell point at a key and need no highlight.
    bool reach(int i, const char* digit) {
        const auto there = [&] { return focus() == i; };
        switch (way) {
            case Way::mouse:
            case Way::dwell:
                return true;
            case Way::keyboard:
                return xdoKey(digit) && QTest::qWaitFor(there, 3000);
            case Way::spaceEnter:
            case Way::twoSwitches:
                for (int n = 0; n < 12 && !there(); ++n) {
                    const int before = focus();
                    if (!xdoKey(way == Way::spaceEnter ? "space" : "F7")) return false;
                    if (!QTest::qWaitFor([&] { return focus() != before; }, 3000)) return false;
                }
                return there();
            case Way::oneSwitch:
                return QTest::qWaitFor(there, 20000);
        }
        return false;
    }
    // Key i acts, the way this pupil presses it.
    bool press(int i, const char* digit) {
        switch (way) {
            case Way::mouse:
                return pointTo(key(i)) && xdo({QStringLiteral("click"), QStringLiteral("1")});
            case Way::dwell:
                // As a head pointer comes: over the key, then onto its middle.
                return pointTo(key(i)) &&
                       xdo({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("-3"),
                            QStringLiteral("-2")}) &&
                       pointTo(key(i));
            case Way::keyboard:
            case Way::spaceEnter:
                return reach(i, digit) && xdoKey("Return");
            case Way::twoSwitches:
                return reach(i, digit) && xdoKey("F8");
            case Way::oneSwitch:
                // Pressed as the highlight comes onto the key.
                return QTest::qWaitFor([&] { return focus() == i; }, 20000) && xdoKey("F7");
        }
        return false;
    }
    bool scans() const { return way == Way::oneSwitch || way == Way::twoSwitches; }
};

class WaysIn : public ::testing::TestWithParam<WayIn> {
protected:
    std::unique_ptr<QtProgram> program;
    void SetUp() override { ASSERT_TRUE(parkPointer()); }
    void TearDown() override {
        program.reset();
        // What the program's end left posted goes now, not into the next test's windows.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        parkPointer();
    }
};

TEST_P(WaysIn, TheStartWindowEveryKeyAndTheWayOut) {
    program = std::make_unique<QtProgram>(GetParam().choices);
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    Pupil pupil{GetParam().way, [start] { return start->menu().focus(); },
                [start](int i) -> QWidget* { return start->button(i); }};
    // The buttons by their digits; the scans go on over the menu's entries.
    const char* digits[] = {"1", "2", "3"};
    const int keys =
        pupil.scans() ? StartMenu::buttonCount + StartMenu::menuEntryCount : StartMenu::buttonCount;
    for (int i = 0; i < keys; ++i)
        ASSERT_TRUE(pupil.reach(i, digits[i % 3])) << "key " << i << " is never reached";
    QPointer<frmInizio> window(start);
    ASSERT_TRUE(start->isVisible());
    ASSERT_TRUE(pupil.press(2, "3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull() || !window->isVisible(); }, 15000))
        << "\"Esci\" did not end the program";
}

TEST_P(WaysIn, ChiSeiEveryNameAcrossThePagesAndTheChoice) {
    const std::vector<std::string> names{"Anna",  "Bruno",  "Carla", "Dario", "Elena",
                                         "Fabio", "Giulia", "Ivo",   "Luca",  "Marta"};
    std::vector<std::string> asked;
    PupilQuestion question{names, [&asked](const std::string& pupil) {
                               asked.push_back(pupil);
                               TeacherChoices c;
                               c.pupil = pupil;
                               return c;
                           }};
    program = std::make_unique<QtProgram>(GetParam().choices, std::move(question));
    program->start();
    FrmChiSei* w = program->pupilWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Pupil pupil{GetParam().way, [w] { return w->picker().focus(); },
                [w](int i) -> QWidget* { return w->key(i); }};
    const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int i = 0; i < PupilPicker::keyCount; ++i)
        ASSERT_TRUE(pupil.reach(i, digits[i])) << "key " << i << " is never reached";
    ASSERT_TRUE(pupil.press(PupilPicker::moreKey, "9"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->picker().page() == 1; }, 15000))
        << "\"Altri nomi\" turned no page";
    if (GetParam().way == Way::dwell)  // the pointer leaves the key it rested on
        xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    ASSERT_TRUE(pupil.reach(0, "1"));
    ASSERT_TRUE(pupil.press(1, "2")) << "the second page's second name";
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->startWindow() != nullptr; }, 15000))
        << "no name chosen";
    EXPECT_EQ(asked, std::vector<std::string>{"Marta"});
}

TEST_P(WaysIn, ExerciseOneEveryKeyThatActsThenTheAnswerAndTheWayOut) {
    program = std::make_unique<QtProgram>(GetParam().choices);
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    const Way way = GetParam().way;
    Pupil atStart{way, [start] { return start->menu().focus(); },
                  [start](int i) -> QWidget* { return start->button(i); }};
    ASSERT_TRUE(atStart.press(0, "1")) << "the start window's first button";
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }, 15000));
    auto* w = qobject_cast<frmOperativo1*>(program->exerciseWindow());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    if (way == Way::dwell)  // the pointer leaves the start window's key it rested on
        xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    Pupil pupil{way, [w] { return w->exercise().view().focus.index; },
                [w](int i) -> QWidget* { return w->keyWidget(i); }};
    // At the keyboard a digit, "L" and "C" act at once; "V" and "E" choose
    // their key, and ENTER confirms.
    const auto press = [&](int k, const char* key, bool enter) {
        if (way != Way::keyboard) return pupil.press(k, key);
        return xdoKey(key) && (!enter || xdoKey("Return"));
    };
    const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // The keys that act as the exercise opens: the numerator's digits.
    if (way != Way::keyboard) {
        for (int k = 1; k <= 9; ++k)
            ASSERT_TRUE(pupil.reach(k, digits[k])) << "key " << k << " is never reached";
    }
    const std::string answer = w->exercise().rispostaAttesa();  // "n/4"
    ASSERT_EQ(answer.size(), 3u);
    const int n = answer[0] - '0';
    ASSERT_TRUE(press(n, digits[n], false));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w->exercise().view().lblRisultato1 == answer.substr(0, 1); }, 15000));
    ASSERT_TRUE(press(Exercise1::Linea, "l", false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->exercise().view().fractionBarVisible; }, 15000));
    if (way == Way::dwell) xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    ASSERT_TRUE(press(4, "4", false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->exercise().view().lblRisultatoB == "4"; }, 15000));
    ASSERT_TRUE(press(Exercise1::Verifica, "v", true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->exercise().view().lblEsito == "Esatto"; }, 15000))
        << "the right answer was not taken";
    if (way == Way::spaceEnter) return;
    QPointer<frmOperativo1> closing(w);
    ASSERT_TRUE(press(Exercise1::Esco, "e", true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 15000))
        << "\"Esco\" did not close the exercise";
    EXPECT_TRUE(QTest::qWaitForWindowActive(start));
}

TEST_P(WaysIn, ExerciseTwoEveryKeyThatActsThenTheAnswerAndTheWayOut) {
    program = std::make_unique<QtProgram>(GetParam().choices);
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    const Way way = GetParam().way;
    Pupil atStart{way, [start] { return start->menu().focus(); },
                  [start](int i) -> QWidget* { return start->button(i); }};
    ASSERT_TRUE(atStart.press(1, "2")) << "the start window's second button";
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }, 15000));
    auto* w = qobject_cast<frmOperativo2*>(program->exerciseWindow());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    if (way == Way::dwell) xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    Exercise2& e = w->exercise();
    Pupil pupil{way, [&e] { return e.view().focus.index; },
                [w](int i) -> QWidget* { return w->keyWidget(i); }};
    // The keys that act as the exercise opens: the parts' "+" and "-".
    if (way != Way::mouse && way != Way::dwell) {
        ASSERT_TRUE(pupil.reach(Exercise2::PartiMeno, "4"));
        ASSERT_TRUE(pupil.reach(Exercise2::PartiPiu, "3"));
    }
    // A counting key pressed until its count is reached; the pointer rests
    // on it meanwhile, and leaves.
    const auto count = [&](int k, const char* digit, std::function<int()> counted, int target) {
        if (way == Way::dwell) {
            if (!pupil.press(k, digit)) return false;
            const bool reached = QTest::qWaitFor([&] { return counted() >= target; }, 20000);
            xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
            return reached && counted() == target;
        }
        for (int n = counted(); n < target; ++n) {
            if (!pupil.press(k, digit)) return false;
            if (!QTest::qWaitFor([&] { return counted() == n + 1; }, 15000)) return false;
        }
        return true;
    };
    const int parts = e.denominatoreDato(), coloured = e.numeratoreDato();
    ASSERT_TRUE(count(
        Exercise2::PartiPiu, "3", [&e] { return e.contaParti(); }, parts - 1))
        << "the parts' \"+\" to " << parts << " parts";
    ASSERT_TRUE(count(
        Exercise2::ColoratePiu, "1", [&e] { return e.contaColorate(); }, coloured))
        << "the colours' \"+\" to " << coloured;
    ASSERT_TRUE(pupil.press(Exercise2::Verifica, "v"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.view().lblEsito == "Esatto"; }, 15000))
        << "the right answer was not taken";
    if (way == Way::spaceEnter) return;
    QPointer<frmOperativo2> closing(w);
    ASSERT_TRUE(pupil.press(Exercise2::Esci, "e"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 15000))
        << "\"Esci\" did not close the exercise";
    EXPECT_TRUE(QTest::qWaitForWindowActive(start));
}

INSTANTIATE_TEST_SUITE_P(EveryWay, WaysIn, ::testing::ValuesIn(waysIn()), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

}  // namespace
}  // namespace melvora

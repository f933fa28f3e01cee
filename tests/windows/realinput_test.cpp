// Other ways in, by real X input (xdotool) on the real program's windows:
// dwell alone, a switch on F7, two switches on 1 and 2, the mouse's button
// as the switch, and a press too short for the acceptance time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/keywidget.h"
#include "platform/qtinput.h"
#include "record/recordreport.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

bool key(const char* name) {
    return xdo({QStringLiteral("key"), QString::fromLatin1(name)});
}

bool waitFocus(QWidget* key, int ms = 30000) {
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == key; }, ms);
}

QString esito(QtExerciseWindow* w) {
    return w->controls().label("lblEsito")->text();
}

// Relative luminance and contrast, as the accessibility guidelines reckon them.
double luminance(QColor c) {
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class RealInput : public ::testing::Test {
protected:
    std::unique_ptr<QtProgram> program;
    QElapsedTimer clock;

    void TearDown() override {
        program.reset();
        xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    }
    frmInizio* begin(const TeacherChoices& choices) {
        // The pointer starts away from every key.
        xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        program = std::make_unique<QtProgram>(choices);
        program->start();
        frmInizio* start = program->startWindow();
        if (!QTest::qWaitForWindowActive(start)) return nullptr;
        clock.start();
        return start;
    }
    template <class Window>
    Window* opened() {
        if (!QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }, 15000)) return nullptr;
        auto* w = qobject_cast<Window*>(program->exerciseWindow());
        if (!w || !QTest::qWaitForWindowActive(w)) return nullptr;
        return w;
    }
    // The pointer rests on `k` until `done`; then it moves on at once.
    bool restOn(QWidget* k, const std::function<bool()>& done, int ms = 15000) {
        return pointTo(k) && QTest::qWaitFor(done, ms);
    }
};

TEST_F(RealInput, AWholeExercise2ByDwellAloneThePointerOnlyMoving) {
    TeacherChoices choices;
    choices.dwellMs = 1000;
    // The teacher's record keeps how the pupil worked: by dwell alone.
    char folder[] = "/tmp/melvora-dwell-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    choices.recordFolder = folder;
    choices.pupil = "Anna";
    frmInizio* start = begin(choices);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(pointTo(start->button(1)));
    auto* w = opened<frmOperativo2>();
    ASSERT_NE(w, nullptr) << "resting on the start window's second button opens exercise 2";
    const Exercise2& e = w->exercise();
    const int n = e.numeratoreDato();
    const int d = e.denominatoreDato();

    // "+" counts on, one more each full dwell, while the pointer rests on it.
    ASSERT_TRUE(restOn(w->keyWidget(Exercise2::PartiPiu), [&] { return e.contaParti() == d - 1; }));
    ASSERT_TRUE(restOn(w->keyWidget(Exercise2::ColoratePiu), [&] { return e.contaColorate() == n; }));
    EXPECT_EQ(e.contaParti(), d - 1) << "the parts' \"+\" acted once more after the pointer left it";

    // "Verifica" shows the time filling up, dark on the key, then acts once.
    KeyWidget* verifica = w->keyWidget(Exercise2::Verifica);
    ASSERT_TRUE(restOn(verifica, [&] { return verifica->dwellFill() > 0.4 && verifica->dwellFill() < 0.9; }));
    const QImage face = verifica->grab().toImage();
    const QColor back = verifica->back();
    int filled = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (QColor(face.pixel(x, y)) == dwellFillColour()) ++filled;
    EXPECT_GT(filled, face.width() * face.height() / 40) << "the fill is not to be seen";
    EXPECT_GE(contrast(dwellFillColour(), back), 3.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return esito(w) == QStringLiteral("Esatto"); }, 5000));
    const double seconds = clock.elapsed() / 1000.0;
    EXPECT_EQ(verifica->dwellFill(), 0.0) << "a key that acted fills no more until the pointer leaves it";

    // And out, by resting on "Esci".
    QPointer<frmOperativo2> closing(w);
    ASSERT_TRUE(restOn(w->keyWidget(Exercise2::Esci), [&] { return closing.isNull(); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    std::printf("dwell at 1 s: %d/%d built and checked in %.1f s, the pointer only moving\n", n, d, seconds);
    program.reset();  // the record written and closed
    const record::FolderContents kept = record::readFolder(folder);
    std::filesystem::remove_all(folder);
    int checks = 0;
    for (const record::StoredRecord& r : kept.records) {
        if (r.event.kind != RecordEvent::Kind::Check) continue;
        ++checks;
        EXPECT_EQ(r.event.ways, ways::dwell) << record::waysText(r.event.ways);
        EXPECT_EQ(record::waysText(r.event.ways), "puntamento");
    }
    EXPECT_EQ(checks, 1);
}

TEST_F(RealInput, DwellLeavesTheMouseClickAsItWasAndDisabledKeysStill) {
    TeacherChoices choices;
    choices.dwellMs = 1000;
    // The teacher's record keeps how the pupil worked: by dwell alone.
    char folder[] = "/tmp/melvora-dwell-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    choices.recordFolder = folder;
    choices.pupil = "Anna";
    frmInizio* start = begin(choices);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(pointTo(start->button(1)));
    auto* w = opened<frmOperativo2>();
    ASSERT_NE(w, nullptr);
    const QtInput& input = *w->input();
    // "Verifica" cannot be used yet: resting on it fills nothing and waits on nothing.
    KeyWidget* verifica = w->keyWidget(Exercise2::Verifica);
    ASSERT_TRUE(pointTo(verifica));
    ASSERT_TRUE(QTest::qWaitFor([&] { return verifica->underMouse() && input.model().stillRadius() > 0; }));
    EXPECT_FALSE(input.model().nextWake());
    EXPECT_EQ(verifica->dwellFill(), 0.0);
    // Half way through a dwell on "+", the mouse clicks it: it acts at once,
    // and counts again only after one more full dwell from the click, not
    // when the dwell begun before the click comes to its end.
    KeyWidget* plus = w->keyWidget(Exercise2::ColoratePiu);
    ASSERT_TRUE(restOn(plus, [&] { return plus->dwellFill() >= 0.5; }));
    ASSERT_TRUE(xdo({QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->exercise().contaColorate() == 1; }));
    QElapsedTimer sinceClick;
    sinceClick.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->exercise().contaColorate() == 2; }, 5000));
    EXPECT_GE(sinceClick.elapsed(), 800) << "the dwell begun before the click acted as well";
    // And on, one more each dwell, as far as the question's denominator lets
    // the parts be coloured (a half stops at two).
    const int most = std::min(3, w->exercise().denominatoreDato());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->exercise().contaColorate() == most; }, 5000));
}

TEST_F(RealInput, AWholeExercise1ByASwitchOnF7WithAutomaticScanning) {
    TeacherChoices choices;
    choices.scanStepMs = 1000;
    choices.switches = {"F7"};
    frmInizio* start = begin(choices);
    ASSERT_NE(start, nullptr);
    int presses = 0;
    const auto pressWhenFocused = [&](QWidget* k) {
        if (!waitFocus(k)) return false;
        ++presses;
        return key("F7");
    };
    ASSERT_TRUE(pressWhenFocused(start->button(0)));
    auto* w = opened<frmOperativo1>();
    ASSERT_NE(w, nullptr) << "F7 opens the exercise in focus";
    const std::string answer = w->exercise().rispostaAttesa();  // "n/4"
    ASSERT_EQ(answer.size(), 3u);
    const int numerator = answer[0] - '0';
    ASSERT_TRUE(pressWhenFocused(w->keyWidget(numerator)));
    ASSERT_TRUE(pressWhenFocused(w->keyWidget(Exercise1::Linea)));
    ASSERT_TRUE(pressWhenFocused(w->keyWidget(4)));
    ASSERT_TRUE(pressWhenFocused(w->keyWidget(Exercise1::Verifica)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return esito(w) == QStringLiteral("Esatto"); }, 3000));
    EXPECT_EQ(w->exercise().rispostaAlunno(), answer);
    const double seconds = clock.elapsed() / 1000.0;
    // SPACE and ENTER keep their meaning: ENTER still presses the key in focus.
    QPointer<frmOperativo1> closing(w);
    ASSERT_TRUE(waitFocus(w->keyWidget(Exercise1::Esco)));
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 3000));
    std::printf("switch on F7 at 1 s: exercise 1 (%s) in %d presses, %.1f s\n", answer.c_str(), presses,
                seconds);
}

TEST_F(RealInput, TwoSwitchesOn1And2MoveAndPress) {
    TeacherChoices choices;
    choices.switches = {"1", "2"};
    frmInizio* start = begin(choices);
    ASSERT_NE(start, nullptr);
    // "1" moves as SPACE does (no longer the first button's digit), "2" presses.
    ASSERT_TRUE(waitFocus(start->button(0), 3000));
    ASSERT_TRUE(key("1"));
    ASSERT_TRUE(waitFocus(start->button(1), 3000));
    ASSERT_TRUE(key("2"));
    auto* w = opened<frmOperativo2>();
    ASSERT_NE(w, nullptr);
    const Exercise2& e = w->exercise();
    const int n = e.numeratoreDato();
    const int d = e.denominatoreDato();
    const auto moveTo = [&](int k) {
        for (int step = 0; step < 12 && QApplication::focusWidget() != w->keyWidget(k); ++step) {
            QWidget* before = QApplication::focusWidget();
            if (!key("1") || !QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }, 3000))
                return false;
        }
        return QApplication::focusWidget() == w->keyWidget(k);
    };
    const auto pressUntil = [&](const std::function<int()>& count, int target) {
        while (count() < target) {
            const int before = count();
            if (!key("2") || !QTest::qWaitFor([&] { return count() == before + 1; }, 3000)) return false;
        }
        return true;
    };
    ASSERT_TRUE(waitFocus(w->keyWidget(Exercise2::PartiPiu), 3000));
    ASSERT_TRUE(pressUntil([&] { return e.contaParti(); }, d - 1));
    ASSERT_TRUE(moveTo(Exercise2::ColoratePiu));
    ASSERT_TRUE(pressUntil([&] { return e.contaColorate(); }, n));
    ASSERT_TRUE(moveTo(Exercise2::Verifica));
    ASSERT_TRUE(key("2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return esito(w) == QStringLiteral("Esatto"); }, 3000));
    EXPECT_EQ(e.contaParti(), d - 1);
    EXPECT_EQ(e.contaColorate(), n);
    // The move switch reaches "Esci" too, which SPACE never does: the pupil leaves alone.
    ASSERT_TRUE(moveTo(Exercise2::Esci)) << "\"Esci\" is never reached";
    QPointer<frmOperativo2> closing(w);
    ASSERT_TRUE(key("2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 3000));
}

TEST_F(RealInput, TheMouseButtonAsTheSwitchPressesTheKeyInFocusWhereverThePointerIs) {
    TeacherChoices choices;
    choices.scanStepMs = 700;
    choices.switches = {"clic"};
    frmInizio* start = begin(choices);
    ASSERT_NE(start, nullptr);
    // The pointer on exercise 1's button; the focus on exercise 2's: the click opens exercise 2.
    ASSERT_TRUE(pointTo(start->button(0)));
    ASSERT_TRUE(waitFocus(start->button(1)));
    ASSERT_TRUE(xdo({QStringLiteral("click"), QStringLiteral("1")}));
    auto* w = opened<frmOperativo2>();
    ASSERT_NE(w, nullptr) << "the click did not press the button in focus";
    ASSERT_TRUE(pointTo(w->keyWidget(Exercise2::ColoratePiu)));
    ASSERT_TRUE(waitFocus(w->keyWidget(Exercise2::PartiPiu)));
    ASSERT_TRUE(xdo({QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->exercise().contaParti() == 1; }, 3000));
    EXPECT_EQ(w->exercise().contaColorate(), 0) << "the key under the pointer was clicked as well";
}

TEST_F(RealInput, APressShorterThanTheAcceptanceTimeDoesNothing) {
    TeacherChoices choices;
    choices.switches = {"F7", "F8"};
    choices.acceptanceMs = 400;
    frmInizio* start = begin(choices);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(waitFocus(start->button(0), 3000));
    // F7 moves: held long enough it moves once; SPACE, a scanning key, forgives too.
    ASSERT_TRUE(xdo({QStringLiteral("keydown"), QStringLiteral("F7")}));
    ASSERT_TRUE(waitFocus(start->button(1), 3000));
    ASSERT_TRUE(xdo({QStringLiteral("keyup"), QStringLiteral("F7")}));
    ASSERT_TRUE(xdo({QStringLiteral("keydown"), QStringLiteral("F8")}));
    auto* w = opened<frmOperativo2>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(xdo({QStringLiteral("keyup"), QStringLiteral("F8")}));
    ASSERT_TRUE(waitFocus(w->keyWidget(Exercise2::PartiPiu), 3000));
    const Exercise2& e = w->exercise();

    // Two taps of F8, a brush of SPACE, then F8 held: only the held one acts.
    ASSERT_TRUE(key("F8"));
    ASSERT_TRUE(key("F8"));
    ASSERT_TRUE(key("space"));
    ASSERT_TRUE(xdo({QStringLiteral("keydown"), QStringLiteral("F8")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.contaParti() > 0; }, 3000));
    ASSERT_TRUE(xdo({QStringLiteral("keyup"), QStringLiteral("F8")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->input()->model().holding(); }, 3000));
    EXPECT_EQ(e.contaParti(), 1) << "a press shorter than the acceptance time acted";
    EXPECT_EQ(QApplication::focusWidget(), w->keyWidget(Exercise2::PartiPiu)) << "the brush of SPACE moved";
}

// The instructions and the message over the exercise close by the same ways
// in as the exercise: a dwell on their key, or the switch.
TEST_F(RealInput, TheMessageOverTheExerciseClosesByDwellAndBySwitch) {
    struct Way {
        const char* name;
        TeacherChoices choices;
        std::function<bool(QWidget* box)> close;
    };
    TeacherChoices dwell;
    dwell.dwellMs = 700;
    TeacherChoices f7;
    f7.switches = {"F7"};
    f7.scanStepMs = 5000;
    const Way ways[] = {
        {"dwell", dwell,
         [](QWidget* box) {
             auto* ok = box->findChild<QWidget*>(QStringLiteral("OK"));
             return ok && pointTo(ok);
         }},
        {"F7", f7,
         [](QWidget* box) {
             return QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }) && key("F7");
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        frmInizio* start = begin(way.choices);
        ASSERT_NE(start, nullptr);

        // The instructions over the start window close the same ways, by "C h i u d i".
        bool instructionsClosed = false;
        auto instructions = whenModal([&](QWidget* m) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(m));
            QWidget* chiudi = m->findChild<KeyWidget*>(QStringLiteral("Command1"));
            ASSERT_NE(chiudi, nullptr);
            ASSERT_TRUE(way.choices.dwellMs > 0 ? pointTo(chiudi) : way.close(m));
            instructionsClosed = QTest::qWaitFor([m] { return !m->isVisible(); }, 5000);
        });
        program->openInstructions();
        EXPECT_TRUE(instructions->seen);
        EXPECT_TRUE(instructionsClosed) << "the instructions did not close";
        EXPECT_FALSE(instructions->forced);
        xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});

        program->openExercise(2);
        auto* w = opened<frmOperativo2>();
        ASSERT_NE(w, nullptr);
        bool closedBy = false;
        auto box = whenModal([&](QWidget* m) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(m));
            ASSERT_TRUE(way.close(m));
            closedBy = QTest::qWaitFor([m] { return !m->isVisible(); }, 5000);
        });
        w->information("Attenzione", "Hai gi\u00e0 fatto 3 tentativi.");
        EXPECT_TRUE(box->seen);
        EXPECT_TRUE(closedBy) << "the message did not close";
        EXPECT_FALSE(box->forced);
        program.reset();
    }
}

}  // namespace
}  // namespace melvora

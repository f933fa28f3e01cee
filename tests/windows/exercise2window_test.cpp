// Exercise 2 as the pupil works it: a real window under X, real Qt key and
// mouse events, and the screen read back from the widgets and their pixels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise2/frmoperativo2.h"
#include "platform/binding.h"
#include "platform/keywidget.h"
#include "platform/surfacewidget.h"
#include "platform/tilewidget.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

// How many keys of the window show the focus ring: one at most, and none
// while a message lies over the window, whose own key has the ring then.
int ringsShown(QtExerciseWindow* w) {
    int rings = 0;
    for (std::size_t i = 0; i < w->logic().view().keys.size(); ++i)
        rings += w->keyWidget(static_cast<int>(i))->lookFocused() ? 1 : 0;
    for (int i = 0; i < 2; ++i) rings += w->helpWidget(i)->lookFocused() ? 1 : 0;
    return rings;
}

const QColor focusColour(0xFF, 0xC0, 0x80);
const QColor keyColour(0xFF, 0xE0, 0xC0);
const QColor red(0xFF, 0x00, 0x00);
const QColor white(0xFF, 0xFF, 0xFF);
const QColor windowBack(0xC0, 0xFF, 0xFF);

std::string hex(QColor c) {
    return c.name().toStdString();
}

// The keys that ever change their enabled look; the two caption keys never do.
constexpr int workingKeys[] = {1, 2, 4, 5, 6, 7, 8};

// What the pupil sees once an exercise has come to an end, or at any moment.
struct Expected {
    std::string esito;
    std::string right;
    std::string wrong;
    std::set<int> enabled;        // of workingKeys
    int focus;                    // the keypad key with the focus
    std::set<int> focusColoured;  // the keys in the focus colour
    int parts;                    // tiles shown
    int reds;                     // of them red, from tile 1
};

class Exercise2Window : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<QtProgram>();
        w = openExercise<frmOperativo2>(*program, 2, 1);
        ASSERT_NE(w, nullptr) << "exercise 2 opened, active, with the parts \"+\" focused";
        n = w->exercise().numeratoreDato();
        d = w->exercise().denominatoreDato();
        ASSERT_TRUE(d >= 2 && d <= 9 && n >= 1 && n < d) << n << "/" << d;
    }
    void TearDown() override { program.reset(); }

    // A key as the keyboard sends it, to the widget that has the focus; the
    // window's router then delivers the release it holds back.
    void tap(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            QWidget* target = QApplication::focusWidget();
            if (!target || target->window() != w) target = w;
            QTest::keyClick(target, key);
            w->keys().flush();
        }
    }
    void click(KeyWidget* key, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::mouseClick(key, Qt::LeftButton);
    }

    // ENTER held down: X11 sends its repeats as release/press pairs flagged
    // auto-repeat, then the real release.
    void holdEnter(int repeats) {
        auto send = [this](QEvent::Type type, bool repeat) {
            QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
            QWidget* target = QApplication::focusWidget();
            QApplication::sendEvent(target ? target : w, &e);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < repeats; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
        w->keys().flush();
    }

    std::string text(const char* label) const { return w->controls().label(label)->text().toStdString(); }
    bool helpShown() const { return w->controls().widget("fraAiuto")->isVisible(); }
    QImage shot() const { return w->client()->grab().toImage(); }

    void expectFocus(int key) const {
        EXPECT_EQ(QApplication::focusWidget(), w->keyWidget(key))
            << "focus expected on Option2(" << key << ")";
        EXPECT_EQ(hex(w->keyWidget(key)->back()), hex(focusColour)) << "Option2(" << key << ")";
    }

    // Tiles 1..parts shown, the first `reds` of them red and the rest white,
    // read from the pixels at their centres; the other tiles hidden. An
    // empty square shows the window's background all over its inside.
    void expectSquare(int parts, int reds) const {
        const QImage image = shot();
        for (int k = 1; k <= 9; ++k) {
            TileWidget* tile = w->tileWidget(k);
            if (k > parts) {
                EXPECT_FALSE(tile->isVisible()) << "pic10(" << k << ")";
                continue;
            }
            ASSERT_TRUE(tile->isVisible()) << "pic10(" << k << ")";
            EXPECT_EQ(hex(image.pixelColor(tile->geometry().center())), hex(k <= reds ? red : white))
                << "pic10(" << k << ")";
        }
        if (parts > 0) return;
        // Inside the outline: the outline lines are at most 8 pixels wide.
        const QRect inside(px(700) + 8, px(1500) + 8, px(2600) - 16, px(2600) - 16);
        int stray = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (image.pixelColor(x, y) != windowBack) ++stray;
        EXPECT_EQ(stray, 0) << "pixels other than the background inside the empty square";
    }

    void expectScreen(const Expected& e) const {
        EXPECT_EQ(text("lblEsito"), e.esito);
        EXPECT_EQ(text("lblRisEsatte"), e.right);
        EXPECT_EQ(text("lblRisErrate"), e.wrong);
        EXPECT_FALSE(helpShown());
        for (int k : workingKeys) {
            EXPECT_EQ(w->keyWidget(k)->lookEnabled(), e.enabled.contains(k)) << "Option2(" << k << ")";
            EXPECT_EQ(hex(w->keyWidget(k)->back()),
                      hex(e.focusColoured.contains(k) ? focusColour : keyColour))
                << "Option2(" << k << ")";
        }
        expectFocus(e.focus);
        expectSquare(e.parts, e.reds);
    }

    // One red part on a square with no parts: wrong whatever the target.
    void answerWrongByKeyboard() {
        tap(Qt::Key_1);
        tap(Qt::Key_Return);
        tap(Qt::Key_V);
        tap(Qt::Key_Return);
    }

    std::unique_ptr<QtProgram> program;
    frmOperativo2* w = nullptr;
    int n = 0;
    int d = 0;
};

// The common screen's labels in their colours: the blue ink of the titles and
// the fraction on the peach title bands, the score's counts in blue and its
// times in red, the help question on pale cyan.
TEST_F(Exercise2Window, CommonScreenLabelsShowTheirColours) {
    struct Case {
        const char* name;
        std::optional<QRgb> text;  // none: the system's text colour
        QRgb back;                 // 0: the label is transparent
    };
    const std::vector<Case> cases{
        {"Label1", 0x0000C0, 0xFFE0C0},
        {"Label10", 0x0000C0, 0xFFE0C0},
        {"lblRisultato1", 0x0000C0, 0},
        {"lblRisultatoB", 0x0000C0, 0},
        {"lblEsito", 0x0000C0, 0},
        {"LblOperazione", 0x0000FF, 0},
        {"lblRisEsatte", 0x0000FF, 0},
        {"lblRisErrate", 0x0000FF, 0},
        {"LblTempoParziale", 0xFF0000, 0},
        {"LblTempoTotale", 0xFF0000, 0},
        {"LblAiuto", std::nullopt, 0x80FFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QLabel* label = w->controls().label(c.name);
        if (c.text) {
            EXPECT_EQ(hex(label->palette().color(QPalette::WindowText)), hex(QColor(*c.text)));
        }
        EXPECT_EQ(label->autoFillBackground(), c.back != 0);
        if (c.back != 0) {
            EXPECT_EQ(hex(label->palette().color(QPalette::Window)), hex(QColor(c.back)));
        }
    }
}

TEST_F(Exercise2Window, KeyboardOnlyBuildsTheTargetAndIsRight) {
    EXPECT_EQ(text("LblOperazione"), "1");
    EXPECT_EQ(text("lblRisultato1"), std::to_string(n));
    EXPECT_EQ(text("lblRisultatoB"), std::to_string(d));
    expectScreen({"", "", "", {1, 2, 4, 5}, 1, {1}, 0, 0});

    tap(Qt::Key_3);  // the parts "+"
    expectFocus(1);
    tap(Qt::Key_Return, d - 1);
    expectSquare(d, 0);
    tap(Qt::Key_1);  // the colour "+"
    expectFocus(4);
    tap(Qt::Key_Return, n);
    expectSquare(d, n);
    tap(Qt::Key_V);
    expectFocus(6);
    tap(Qt::Key_Return);

    expectScreen({"Esatto", "1", "", {7, 8}, 7, {7}, d, n});
}

TEST_F(Exercise2Window, MouseOnlyBuildsTheTargetAndIsRight) {
    // A key acts on the press and pops back up on the release.
    KeyWidget* partsPlus = w->keyWidget(1);
    QTest::mousePress(partsPlus, Qt::LeftButton);
    EXPECT_TRUE(partsPlus->lookPressed());
    expectSquare(2, 0);
    QTest::mouseRelease(partsPlus, Qt::LeftButton);
    EXPECT_FALSE(partsPlus->lookPressed());

    click(partsPlus, d - 2);
    click(w->keyWidget(4), n);
    expectSquare(d, n);
    click(w->keyWidget(6));

    // "Verifica" keeps the focus colour its release gave it.
    expectScreen({"Esatto", "1", "", {7, 8}, 7, {6, 7}, d, n});
}

TEST_F(Exercise2Window, SpaceAndEnterOnlyBuildTheTargetAndStartTheNextOne) {
    tap(Qt::Key_Return, d - 1);
    tap(Qt::Key_Space);
    expectFocus(2);
    tap(Qt::Key_Space);
    expectFocus(4);  // over the caption key 3
    tap(Qt::Key_Return, n);
    tap(Qt::Key_Space);
    expectFocus(5);
    tap(Qt::Key_Space);
    expectFocus(6);
    tap(Qt::Key_Return);
    expectScreen({"Esatto", "1", "", {7, 8}, 7, {7}, d, n});

    tap(Qt::Key_Space);
    expectFocus(7);  // the only key left in the scan
    tap(Qt::Key_Return);
    EXPECT_EQ(text("LblOperazione"), "2");
    EXPECT_EQ(text("LblTempoParziale"), "");
    expectScreen({"", "1", "", {1, 2, 4, 5}, 1, {1}, 0, 0});
}

TEST_F(Exercise2Window, WrongAnswerByEnterOpensTheHelpAndTheHeldEnterDoesNotAnswerIt) {
    tap(Qt::Key_1);
    tap(Qt::Key_Return);  // one red part, no parts: wrong
    tap(Qt::Key_V);
    holdEnter(6);

    EXPECT_EQ(text("lblEsito"), "Errato");
    EXPECT_EQ(text("lblRisEsatte"), "0");
    EXPECT_EQ(text("lblRisErrate"), "1");
    ASSERT_TRUE(helpShown()) << "the repeats of ENTER answered the help question";
    EXPECT_EQ(QApplication::focusWidget(), w->helpWidget(0));
    EXPECT_EQ(hex(w->helpWidget(0)->back()), hex(focusColour));
    EXPECT_EQ(hex(w->helpWidget(1)->back()), hex(keyColour));

    // The keypad is locked until the question is answered.
    click(w->keyWidget(1));
    tap(Qt::Key_3);
    EXPECT_TRUE(helpShown());
    EXPECT_EQ(QApplication::focusWidget(), w->helpWidget(0));
    EXPECT_EQ(w->exercise().contaParti(), 0);

    tap(Qt::Key_Return);  // "SI": the answer is drawn, "Errato" stays
    expectScreen({"Errato", "0", "1", {7, 8}, 7, {7}, d, n});
}

TEST_F(Exercise2Window, NoByMouseEmptiesTheSquareForAnotherTry) {
    const int parts = d == 2 ? 3 : 2;  // never the target's
    click(w->keyWidget(1), parts - 1);
    click(w->keyWidget(4));
    click(w->keyWidget(6));
    ASSERT_TRUE(helpShown());
    EXPECT_EQ(text("lblEsito"), "Errato");

    click(w->keyWidget(2));  // locked: no reaction
    expectSquare(parts, 1);

    KeyWidget* no = w->helpWidget(1);
    QTest::mousePress(no, Qt::LeftButton);
    EXPECT_FALSE(helpShown()) << "the refusal is taken on the press";
    QTest::mouseRelease(no, Qt::LeftButton);
    EXPECT_FALSE(no->lookPressed());
    // "Verifica" keeps the focus colour its release gave it.
    expectScreen({"", "0", "1", {1, 2, 4, 5, 6}, 1, {1, 6}, 0, 0});

    click(w->keyWidget(6));  // "Verifica" at once: another wrong answer
    EXPECT_EQ(text("lblEsito"), "Errato");
    EXPECT_EQ(text("lblRisErrate"), "2");
    EXPECT_TRUE(helpShown());
}

TEST_F(Exercise2Window, ThirdRefusalAcrossExercisesShowsTheMessageThenTheAnswer) {
    // One refusal in each of two exercises, each then finished by accepting help.
    for (int exercise = 1; exercise <= 2; ++exercise) {
        SCOPED_TRACE(exercise);
        auto early = whenModal([](QWidget* m) { m->close(); });
        answerWrongByKeyboard();
        ASSERT_TRUE(helpShown());
        tap(Qt::Key_N);
        early->stop();
        EXPECT_FALSE(early->seen) << "a message before the third refusal";
        EXPECT_FALSE(helpShown());
        answerWrongByKeyboard();
        tap(Qt::Key_S);
        EXPECT_EQ(text("lblEsito"), "Errato");
        tap(Qt::Key_N);  // "Nuova frazione"
        EXPECT_EQ(text("LblOperazione"), std::to_string(exercise + 1));
    }
    n = w->exercise().numeratoreDato();
    d = w->exercise().denominatoreDato();

    QString title, message;
    bool information = false, onlyOk = false, helpBehind = true, fontAsTheWindows = false,
         fractionClear = false;
    std::string where;
    int ringsBehind = -1;
    auto box = whenModal([&](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        if (!b) return;
        title = b->windowTitle();
        message = b->text();
        information = b->icon() == QMessageBox::Information;
        QAbstractButton* ok = b->buttons().size() == 1 ? b->buttons().front() : nullptr;
        onlyOk = ok && ok->text() == "OK" && b->buttonRole(ok) == QMessageBox::AcceptRole;
        helpBehind = helpShown();
        // In the program's font, as large as the title band's text, and
        // nowhere over the fraction.
        const QLabel* heading = w->controls().label("Label1");
        fontAsTheWindows = QFontInfo(b->font()).family() == QFontInfo(heading->font()).family() &&
                           b->font().bold() &&
                           QFontInfo(b->font()).pixelSize() == QFontInfo(heading->font()).pixelSize();
        QRect fraction;
        for (const char* name : {"lblRisultato1", "lblRisultatoB"}) {
            const QWidget* part = w->controls().widget(name);
            fraction |= QRect(part->mapToGlobal(QPoint(0, 0)), part->size());
        }
        fractionClear = !b->frameGeometry().intersects(fraction) && !b->geometry().intersects(fraction);
        const auto text = [](QRect r) {
            return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
                   std::to_string(r.x()) + "," + std::to_string(r.y());
        };
        where = "box " + text(b->geometry()) + ", framed " + text(b->frameGeometry()) + ", fraction " +
                text(fraction) + ", window " + text(w->frameGeometry());
        ringsBehind = ringsShown(w);
        if (ok) {
            where += ", OK " + text(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())) +
                     (ok->isEnabled() ? " enabled" : " disabled") + (ok->isVisible() ? " shown" : " hidden");
            QTest::mouseClick(ok, Qt::LeftButton);
            if (b->isVisible()) where += ", still shown after the click";
        }
    });
    answerWrongByKeyboard();
    tap(Qt::Key_N);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->seen && !QApplication::activeModalWidget(); }, 6000))
        << "no message at the third refusal";
    EXPECT_FALSE(box->forced) << "OK did not close the message: " << where;
    EXPECT_EQ(title, "Attenzione");
    EXPECT_EQ(message, QString::fromUtf8("Hai già fatto 3 tentativi. \nOra intervengo io. "));
    EXPECT_TRUE(information);
    EXPECT_TRUE(onlyOk);
    EXPECT_FALSE(helpBehind) << "the help panel goes before the message comes";
    EXPECT_TRUE(fontAsTheWindows) << "the message is not in the window's own font and size";
    EXPECT_TRUE(fractionClear) << "the message covers the fraction: " << where;
    EXPECT_EQ(ringsBehind, 0) << "a key behind the message shows a second focus ring";

    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    expectScreen({"", "0", "5", {7, 8}, 7, {7}, d, n});
    EXPECT_EQ(ringsShown(w), 1);
}

}  // namespace
}  // namespace melvora

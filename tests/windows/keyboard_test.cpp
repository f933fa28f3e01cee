// The keyboard where its binding can fail, through each real window: the
// numeric keypad, whose digits and Enter come with the keypad modifier, and
// keys typed faster than the router holds back a release. Each key event is
// made as X11 makes it: the key, its modifiers, the text it types and the
// server's timestamp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/keywidget.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

// One key as the keyboard sends it.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    std::string name;
};

Stroke mainKey(Qt::Key key, QString text, std::string name) {
    return {key, Qt::NoModifier, std::move(text), std::move(name)};
}
Stroke mainDigit(int d) {
    return mainKey(static_cast<Qt::Key>(Qt::Key_0 + d), QString::number(d), "main " + std::to_string(d));
}
Stroke padDigit(int d) {
    return {static_cast<Qt::Key>(Qt::Key_0 + d), Qt::KeypadModifier, QString::number(d),
            "keypad " + std::to_string(d)};
}
Stroke letterKey(char capital) {
    return mainKey(static_cast<Qt::Key>(Qt::Key_A + (capital - 'A')), QString(QChar(capital).toLower()),
                   std::string(1, capital));
}
const Stroke enterKey = mainKey(Qt::Key_Return, QStringLiteral("\r"), "ENTER");
const Stroke padEnter{Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), "keypad Enter"};
const Stroke spaceKey = mainKey(Qt::Key_Space, QStringLiteral(" "), "SPACE");
const Stroke backspaceKey = mainKey(Qt::Key_Backspace, QStringLiteral("\b"), "Backspace");

// Sends the keyboard's events to the window's focused widget with the
// timestamps an X server gives them. Nothing runs between two calls, so a
// release the router holds back is still held when the next press comes.
class Keyboard {
public:
    explicit Keyboard(TopWindow* window) : window_(window) {}

    void press(const Stroke& s) { send(QEvent::KeyPress, s); }
    void release(const Stroke& s) { send(QEvent::KeyRelease, s); }
    void wait(unsigned long ms) { now_ += ms; }

    // A key pressed and let go after a usual 50 ms, the next one 10 ms later:
    // each release is still held back when the next key goes down.
    void typeQuickly(const std::vector<Stroke>& strokes) {
        for (const Stroke& s : strokes) {
            press(s);
            wait(50);
            release(s);
            wait(10);
        }
    }
    // One key, then the held-back release let out.
    void tap(const Stroke& s) {
        typeQuickly({s});
        window_->keys().flush();
    }
    void tap(const std::vector<Stroke>& strokes) {
        for (const Stroke& s : strokes) tap(s);
    }

private:
    void send(QEvent::Type type, const Stroke& s) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != window_) target = window_;
        QKeyEvent e(type, s.key, s.modifiers, s.text);
        e.setTimestamp(now_);
        QApplication::sendEvent(target, &e);
    }

    TopWindow* window_;
    unsigned long now_ = 1'000'000;
};

// The last release comes out by itself, from the router's timer.
void letTheLastReleaseOut(TopWindow* window) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->keys().holdsRelease(); }, 2000))
        << "the last release was still held back after 2 s";
    window->keys().flush();  // a no-op unless the timer never ran
}

std::string names(const std::vector<Stroke>& strokes) {
    std::string s;
    for (const Stroke& k : strokes) s += (s.empty() ? "" : ", ") + k.name;
    return s;
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { program = std::make_unique<QtProgram>(); }
    void TearDown() override { program.reset(); }

    frmInizio* openStart() {
        program->start();
        frmInizio* start = program->startWindow();
        return QTest::qWaitForWindowActive(start) ? start : nullptr;
    }
    template <class Window>
    Window* open(int number, int firstKey) {
        return openExercise<Window>(*program, number, firstKey);
    }
    static std::string text(QtExerciseWindow* w, const char* label) {
        return w->controls().label(label)->text().toStdString();
    }
    // The key that has the focus, -1 for none, 100 + i for help key i.
    static int focusedKey(QtExerciseWindow* w) {
        QWidget* f = QApplication::focusWidget();
        for (int i = 0; i < static_cast<int>(w->logic().view().keys.size()); ++i)
            if (f == w->keyWidget(i)) return i;
        for (int i = 0; i < 2; ++i)
            if (f == w->helpWidget(i)) return 100 + i;
        return -1;
    }
    static int focusedButton(frmInizio* start) {
        for (int i = 0; i < StartMenu::buttonCount; ++i)
            if (QApplication::focusWidget() == start->button(i)) return i;
        return -1;
    }

    std::unique_ptr<QtProgram> program;
};

// ---- the numeric keypad's Enter confirms like ENTER ----

TEST_F(KeyboardTest, KeypadEnterOpensTheChosenExerciseFromTheStartWindow) {
    frmInizio* start = openStart();
    ASSERT_NE(start, nullptr);
    Keyboard keyboard(start);
    keyboard.tap({padDigit(2), padEnter});
    QtExerciseWindow* w = program->exerciseWindow();
    ASSERT_NE(w, nullptr) << "keypad Enter pressed no button";
    EXPECT_EQ(w->objectName(), "frmOperativo2");
}

TEST_F(KeyboardTest, KeypadEnterChecksExerciseOnesAnswer) {
    auto* w = open<frmOperativo1>(1, 0);
    ASSERT_NE(w, nullptr);
    const std::string answer = w->exercise().rispostaAttesa();
    Keyboard keyboard(w);
    keyboard.tap({padDigit(answer[0] - '0'), letterKey('L'), padDigit(4), letterKey('V'), padEnter});
    EXPECT_EQ(text(w, "lblEsito"), "Esatto");
    EXPECT_EQ(text(w, "lblRisEsatte"), "1");
}

TEST_F(KeyboardTest, KeypadEnterAloneBuildsExerciseTwosTargetAndAnswersTheHelp) {
    auto* w = open<frmOperativo2>(2, Exercise2::PartiPiu);
    ASSERT_NE(w, nullptr);
    const Exercise2& e = w->exercise();
    Keyboard keyboard(w);
    for (int i = 0; i < e.denominatoreDato() - 1; ++i) keyboard.tap(padEnter);
    EXPECT_EQ(e.contaParti(), e.denominatoreDato() - 1) << "the parts \"+\" did not act on keypad Enter";
    keyboard.tap(padDigit(1));  // the colour "+"
    for (int i = 0; i < e.numeratoreDato(); ++i) keyboard.tap(padEnter);
    keyboard.tap({letterKey('V'), padEnter});
    EXPECT_EQ(text(w, "lblEsito"), "Esatto");

    // The next one answered wrong, then the help's "SI" taken by keypad Enter.
    keyboard.tap({letterKey('N'), padDigit(1), padEnter, letterKey('V'), padEnter});
    EXPECT_EQ(text(w, "lblEsito"), "Errato");
    ASSERT_EQ(focusedKey(w), 100) << "the help's \"SI\" has the focus";
    keyboard.tap(padEnter);
    EXPECT_FALSE(e.view().helpVisible) << "keypad Enter did not answer the help";
    EXPECT_EQ(focusedKey(w), Exercise2::Nuova);
}

// ---- every keypad digit, and the keypad told apart from the main keys ----

TEST_F(KeyboardTest, StartWindowDigitsOfBothKeyboardsChooseOnlyTheirButton) {
    frmInizio* start = openStart();
    ASSERT_NE(start, nullptr);
    Keyboard keyboard(start);
    for (bool pad : {false, true}) {
        for (int d = 0; d <= 9; ++d) {
            const Stroke s = pad ? padDigit(d) : mainDigit(d);
            SCOPED_TRACE(s.name);
            const int chosen = d >= 1 && d <= 3 ? d - 1 : -1;
            // From a button other than the one the digit chooses.
            const int from = chosen == 1 ? 2 : 1;
            keyboard.tap(mainDigit(from + 1));
            ASSERT_EQ(focusedButton(start), from);
            keyboard.tap(s);
            EXPECT_EQ(focusedButton(start), chosen >= 0 ? chosen : from);
            EXPECT_EQ(program->exerciseWindow(), nullptr) << "a digit only chooses a button";
        }
    }
}

TEST_F(KeyboardTest, ExerciseOneWritesEveryDigitOfBothKeyboards) {
    auto* w = open<frmOperativo1>(1, 0);
    ASSERT_NE(w, nullptr);
    Keyboard keyboard(w);
    for (bool pad : {false, true}) {
        for (int d = 0; d <= 9; ++d) {
            const Stroke s = pad ? padDigit(d) : mainDigit(d);
            SCOPED_TRACE(s.name);
            keyboard.tap(s);
            // A numerator cannot begin with 0: it is left empty.
            EXPECT_EQ(text(w, "lblRisultato1"), d == 0 ? "" : std::to_string(d));
            EXPECT_EQ(focusedKey(w), d);
            // "Cancella" twice takes the entry back to its start.
            keyboard.tap({letterKey('C'), letterKey('C')});
            ASSERT_EQ(text(w, "lblRisultato1"), d == 0 ? "" : "?");
            if (d == 0) keyboard.tap({mainDigit(1), letterKey('C')});
            ASSERT_EQ(text(w, "lblRisultato1"), "?");
        }
    }
}

TEST_F(KeyboardTest, ExerciseOneBackspaceTakesTheLastDigitOff) {
    auto* w = open<frmOperativo1>(1, 0);
    ASSERT_NE(w, nullptr);
    Keyboard keyboard(w);
    keyboard.tap({mainDigit(1), padDigit(2)});
    ASSERT_EQ(text(w, "lblRisultato1"), "12");
    keyboard.tap(backspaceKey);
    EXPECT_EQ(text(w, "lblRisultato1"), "1");
    EXPECT_EQ(focusedKey(w), 2) << "Backspace leaves the focus where it was";
    keyboard.tap(backspaceKey);
    EXPECT_EQ(text(w, "lblRisultato1"), "");
}

// Exercise 2's keys by digit: the keypad and the main keyboard differ, since
// the keypad's 5 and the main keyboard's 8 choose "Nuova frazione".
struct DigitRow {
    bool pad;
    int digit;
    int building;  // the key chosen in an exercise being built, from "-" of the colours
    int finished;  // the key chosen in an exercise come to an end, from "Esci"
};

TEST_F(KeyboardTest, ExerciseTwoChoosesKeysByDigitTellingTheKeypadFromTheMainKeys) {
    using K = Exercise2;
    constexpr int stays = -1;
    // clang-format off
    constexpr DigitRow table[] = {
        {false, 0, stays, stays},         {true, 0, stays, stays},
        {false, 1, K::ColoratePiu, stays}, {true, 1, K::ColoratePiu, stays},
        {false, 2, stays, stays},         {true, 2, stays, stays},
        {false, 3, K::PartiPiu, stays},   {true, 3, K::PartiPiu, stays},
        {false, 4, K::PartiMeno, stays},  {true, 4, K::PartiMeno, stays},
        {false, 5, stays, stays},         {true, 5, stays, K::Nuova},
        {false, 6, stays, stays},         {true, 6, stays, stays},
        {false, 7, stays, stays},         {true, 7, stays, stays},
        {false, 8, stays, K::Nuova},      {true, 8, stays, stays},
        {false, 9, stays, stays},         {true, 9, stays, stays},
    };
    // clang-format on
    auto* w = open<frmOperativo2>(2, K::PartiPiu);
    ASSERT_NE(w, nullptr);
    Keyboard keyboard(w);
    for (const DigitRow& row : table) {
        const Stroke s = row.pad ? padDigit(row.digit) : mainDigit(row.digit);
        SCOPED_TRACE(s.name + " while building");
        keyboard.tap(mainDigit(2));  // the colours' "-"
        ASSERT_EQ(focusedKey(w), K::ColorateMeno);
        keyboard.tap(s);
        EXPECT_EQ(focusedKey(w), row.building == stays ? K::ColorateMeno : row.building);
    }

    // A wrong answer, then "SI": only "Nuova frazione" and "Esci" are left.
    keyboard.tap({mainDigit(1), enterKey, letterKey('V'), enterKey, letterKey('S')});
    ASSERT_EQ(focusedKey(w), K::Nuova);
    for (const DigitRow& row : table) {
        const Stroke s = row.pad ? padDigit(row.digit) : mainDigit(row.digit);
        SCOPED_TRACE(s.name + " at the end");
        keyboard.tap(letterKey('E'));
        ASSERT_EQ(focusedKey(w), K::Esci);
        keyboard.tap(s);
        EXPECT_EQ(focusedKey(w), row.finished == stays ? K::Esci : row.finished);
        EXPECT_EQ(text(w, "LblOperazione"), "1") << "a digit only chooses a key";
    }
}

// ---- two keys typed within the release hold ----

// Each row is typed with every release still held back when the next key
// goes down: the release must come out before that press, or the guard
// against held keys takes the next key for a repeat and drops it.
TEST_F(KeyboardTest, KeysTypedQuicklyAreAllTaken) {
    struct Row {
        const char* window;
        std::vector<Stroke> keys;
        std::string expected;
    };
    const Row rows[] = {
        {"start", {mainDigit(2), spaceKey}, "button 2"},
        {"start", {spaceKey, spaceKey}, "button 2"},
        {"exercise 1", {mainDigit(1), mainDigit(2)}, "12"},
        {"exercise 1", {padDigit(3), padDigit(3)}, "33"},
        {"exercise 1", {mainDigit(4), letterKey('L'), mainDigit(4)}, "4/4"},
        {"exercise 2", {mainDigit(1), mainDigit(2)}, "key 5"},
        {"exercise 2", {spaceKey, spaceKey, spaceKey}, "key 5"},
        {"exercise 2", {enterKey, enterKey, enterKey}, "parts counted 3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.window) + ": " + names(row.keys));
        program.reset();
        program = std::make_unique<QtProgram>();
        std::string seen;
        if (std::string(row.window) == "start") {
            frmInizio* start = openStart();
            ASSERT_NE(start, nullptr);
            Keyboard(start).typeQuickly(row.keys);
            letTheLastReleaseOut(start);
            seen = "button " + std::to_string(focusedButton(start));
        } else if (std::string(row.window) == "exercise 1") {
            auto* w = open<frmOperativo1>(1, 0);
            ASSERT_NE(w, nullptr);
            Keyboard(w).typeQuickly(row.keys);
            letTheLastReleaseOut(w);
            seen = text(w, "lblRisultato1");
            if (w->exercise().view().fractionBarVisible) seen += "/" + text(w, "lblRisultatoB");
        } else {
            auto* w = open<frmOperativo2>(2, Exercise2::PartiPiu);
            ASSERT_NE(w, nullptr);
            Keyboard(w).typeQuickly(row.keys);
            letTheLastReleaseOut(w);
            const int parts = w->exercise().contaParti();
            seen =
                parts > 0 ? "parts counted " + std::to_string(parts) : "key " + std::to_string(focusedKey(w));
        }
        EXPECT_EQ(seen, row.expected);
    }
}

// A key held down: the X server repeats it as release and press pairs with
// one timestamp, and without the auto-repeat flag on a loaded machine. The
// held key acts once; a key typed twice acts twice.
TEST_F(KeyboardTest, AHeldKeyActsOnceWhereAKeyTypedTwiceActsTwice) {
    auto* w = open<frmOperativo1>(1, 0);
    ASSERT_NE(w, nullptr);
    Keyboard keyboard(w);
    const Stroke one = mainDigit(1);
    keyboard.press(one);
    for (int repeat = 0; repeat < 5; ++repeat) {
        keyboard.wait(33);
        keyboard.release(one);
        keyboard.press(one);  // the same timestamp as its release
    }
    keyboard.wait(40);
    keyboard.release(one);
    letTheLastReleaseOut(w);
    EXPECT_EQ(text(w, "lblRisultato1"), "1");

    keyboard.tap({letterKey('C'), letterKey('C')});
    ASSERT_EQ(text(w, "lblRisultato1"), "?");
    keyboard.typeQuickly({one, one});
    letTheLastReleaseOut(w);
    EXPECT_EQ(text(w, "lblRisultato1"), "11");
}

}  // namespace
}  // namespace melvora

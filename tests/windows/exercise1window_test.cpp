// Exercise 1 as the pupil works it: a real window under X, real Qt key and
// mouse events, and the screen read back from the widgets and their pixels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise1/frmoperativo1.h"
#include "platform/binding.h"
#include "platform/keywidget.h"
#include "platform/surfacewidget.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

// How many keys of the window show the focus ring: one at most, and none
// while a message lies over the window, whose own key has the ring then.
int ringsShown(QtExerciseWindow* w) {
    // Keypad keys are counted from the logic's own list, so the loop follows its size. The help
    // panel's two keys lie outside that list and need their own loop.
    int rings = 0;
    for (std::size_t i = 0; i < w->logic().view().keys.size(); ++i)
        rings += w->keyWidget(static_cast<int>(i))->lookFocused() ? 1 : 0;
    for (int i = 0; i < 2; ++i) rings += w->helpWidget(i)->lookFocused() ? 1 : 0;
    return rings;
}

const QColor focusColour(0xFF, 0xC0, 0x80);
const QColor keyColour(0xFF, 0xE0, 0xC0);
const QColor padBack(0xFF, 0xFF, 0xC0);
const QColor firstInk(0x00, 0x00, 0xC0);  // the first exercise after opening
const QColor nextInk(0xC0, 0x40, 0x00);   // every exercise started by "Nuova frazione"
const QColor red(0xFF, 0x00, 0x00);

constexpr int keyCount = 15;
// Digit keys have no names here because index and digit agree: key 4 writes "4", so a test can
// pass `numerator` straight to click().
constexpr int linea = 10, cancella = 11, verifica = 12, nuova = 13, esco = 14;

// "Linea" and "Verifica" are missing because they open later: the first needs a digit in the
// numerator, the second a denominator.
const std::set<int> entryKeys{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, cancella};  // a fresh exercise
const std::set<int> closedKeys{nuova, esco};                            // an exercise come to an end

// Colours are compared as "#rrggbb" text, which leaves the alpha out and makes a failed check
// readable.
std::string hex(QColor c) {
    return c.name().toStdString();
}

// Qt numbers Key_0 to Key_9 consecutively, so k must stay within 0 to 9; digitKey(3) gives Key_3.
Qt::Key digitKey(int k) {
    return static_cast<Qt::Key>(Qt::Key_0 + k);
}

// A new program is built for each test, so the score, the exercise number and the count of
// refusals start afresh. The target fraction varies, and the tests therefore take their digits
// from `answer` and `numerator` instead of fixed values.
class Exercise1Window : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<QtProgram>();
        // A fatal failure here, or in readAnswer() below, makes GoogleTest skip the test body, so
        // no test runs with a null window.
        w = openExercise<frmOperativo1>(*program, 1, 0);
        ASSERT_NE(w, nullptr) << "exercise 1 opened, active, with key \"0\" focused";
        readAnswer();
    }
    void TearDown() override { program.reset(); }

    // The coloured quarters of the figure on the screen.
    void readAnswer() {
        // The expected answer is text in quarters and is not reduced: half the figure gives "2/4",
        // never "1/2". The check comes before the digit is taken, so '3' - '0' gives a numerator
        // of 3. Call this again after a new exercise starts, or both members describe the old
        // figure.
        answer = w->exercise().rispostaAttesa();
        ASSERT_TRUE(answer == "1/4" || answer == "2/4" || answer == "3/4") << answer;
        numerator = answer[0] - '0';
    }

    void tap(Qt::Key key, int times = 1) {
        // The qualified name is needed: inside the class, plain `tap` finds this member, which
        // hides the namespace's function.
        for (int i = 0; i < times; ++i) melvora::tap(w, key);
    }
    void click(int key) { QTest::mouseClick(w->keyWidget(key), Qt::LeftButton); }

    std::string text(const char* label) const { return w->controls().label(label)->text().toStdString(); }
    std::string ink(const char* label) const {
        return hex(w->controls().label(label)->palette().color(QPalette::WindowText));
    }
    const SurfaceWidget::Line& bar() const {
        // The bar is not a widget of its own but a line drawn by a surface, found by the surface
        // and an index. The reference returned is into that surface, so read it afresh after each
        // action instead of keeping it.
        const auto [surface, index] = w->controls().line("Line1");
        return surface->line(index);
    }
    // A point of the bar clear of both labels' digits.
    QColor barPixel() const {
        // grab() has the widget paint itself into an image, so another window lying over it does
        // not change the pixel read.
        const QImage image = w->client()->grab().toImage();
        return image.pixelColor(px(6690) + 8, px(2655));
    }
    bool helpShown() const { return w->controls().widget("fraAiuto")->isVisible(); }

    // The fraction display: both labels' texts, the bar, and their one colour.
    void expectDisplay(const std::string& top, const std::string& bottom, bool barShown,
                       QColor colour) const {
        // The bar's colour is checked even when the bar is hidden, so it has to follow the labels
        // from the start of an exercise and not just once it is drawn.
        EXPECT_EQ(text("lblRisultato1"), top);
        EXPECT_EQ(text("lblRisultatoB"), bottom);
        EXPECT_EQ(bar().visible, barShown) << "the fraction bar";
        EXPECT_EQ(ink("lblRisultato1"), hex(colour));
        EXPECT_EQ(ink("lblRisultatoB"), hex(colour));
        EXPECT_EQ(hex(bar().colour), hex(colour));
    }
    // Qt's focus and the key's painted colour are separate states, and either could move without
    // the other, so both are checked.
    void expectFocus(int key) const {
        EXPECT_EQ(QApplication::focusWidget(), w->keyWidget(key))
            << "focus expected on Option2(" << key << ")";
        EXPECT_EQ(hex(w->keyWidget(key)->back()), hex(focusColour)) << "Option2(" << key << ")";
    }
    // Both sets are exact: a key left out must be disabled, or have the plain colour. They are
    // also independent, since a key can be disabled and still keep the focus colour, as "Verifica"
    // does after a mouse click.
    void expectKeys(const std::set<int>& enabled, const std::set<int>& focusColoured) const {
        for (int k = 0; k < keyCount; ++k) {
            EXPECT_EQ(w->keyWidget(k)->lookEnabled(), enabled.contains(k)) << "Option2(" << k << ")";
            EXPECT_EQ(hex(w->keyWidget(k)->back()), hex(focusColoured.contains(k) ? focusColour : keyColour))
                << "Option2(" << k << ")";
        }
    }
    // SPACE once for each key of `path`: the focus and its colour go to that
    // key and leave the one before.
    void scan(const std::vector<int>& path) {
        // `path` holds the keys reached, without the one that has the focus at the start: from
        // "0", {1, 2} means two presses. No other key may have the focus colour, so this cannot
        // follow a mouse click that left its colour on a key.
        for (int k : path) {
            tap(Qt::Key_Space);
            SCOPED_TRACE("SPACE to Option2(" + std::to_string(k) + ")");
            expectFocus(k);
            for (int other = 0; other < keyCount; ++other) {
                if (other == k) continue;
                EXPECT_EQ(hex(w->keyWidget(other)->back()), hex(keyColour)) << "Option2(" << other << ")";
            }
        }
    }
    // 1/2 can never be the answer of a figure in quarters.
    void answerOneHalf() {
        // V just moves the focus to "Verifica"; ENTER then presses it. The answer has to be
        // refused even when two quarters are coloured, though 1/2 and 2/4 are equal in value.
        tap(Qt::Key_1);
        tap(Qt::Key_L);
        tap(Qt::Key_2);
        tap(Qt::Key_V);
        tap(Qt::Key_Return);
    }

    std::unique_ptr<QtProgram> program;
    frmOperativo1* w = nullptr;
    std::string answer;
    int numerator = 0;
};

// The keypad as the window's layout draws it, in twips inside the frame.
struct PlacedKey {
    int index;
    const char* caption;
    int left, top, width, height;
    bool enabledAtOpening;
};

TEST_F(Exercise1Window, KeypadStandsWhereTheLayoutPutsItOnItsPaleYellowFrame) {
    // clang-format off
    constexpr PlacedKey table[] = {
        {0, "0", 45, 120, 1110, 765, true},     {1, "1", 1170, 120, 1110, 765, true},
        {2, "2", 2295, 120, 1110, 765, true},   {3, "3", 3435, 120, 1110, 765, true},
        {4, "4", 45, 915, 1110, 765, true},     {5, "5", 1170, 915, 1110, 765, true},
        {6, "6", 2295, 915, 1110, 765, true},   {7, "7", 3435, 915, 1110, 765, true},
        {8, "8", 45, 1710, 1110, 765, true},    {9, "9", 1170, 1710, 1110, 765, true},
        {10, "Linea", 2295, 1710, 2235, 765, false},
        {11, "Cancella", 45, 2505, 2235, 855, true},
        {12, "Verifica", 2295, 2505, 2250, 855, false},
        {13, "Nuova frazione", 45, 3375, 3000, 765, false},
        {14, "Esco", 3030, 3375, 1500, 765, false},
    };
    // clang-format on
    QWidget* frame = w->controls().widget("Frame4");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(QRect(frame->mapTo(w->client(), QPoint(0, 0)), frame->size()),
              qrect(Rect{7185, 4305, 4605, 4215}));

    std::vector<QRect> keys;
    for (const PlacedKey& k : table) {
        SCOPED_TRACE("Option2(" + std::to_string(k.index) + ")");
        KeyWidget* key = w->keyWidget(k.index);
        EXPECT_EQ(key->objectName().toStdString(), "Option2(" + std::to_string(k.index) + ")");
        EXPECT_EQ(key->parentWidget(), frame);
        EXPECT_EQ(key->caption(), QString::fromUtf8(k.caption));
        // Mapped to the frame, because the table's positions count from the frame's corner and not
        // from the window's.
        const QRect placed(key->mapTo(frame, QPoint(0, 0)), key->size());
        EXPECT_EQ(placed, qrect(Rect{k.left, k.top, k.width, k.height}));
        EXPECT_TRUE(key->isVisible());
        EXPECT_EQ(key->lookEnabled(), k.enabledAtOpening);
        keys.push_back(placed);
    }

    // Inside its two-pixel etched border, all of the frame that no key covers
    // shows the frame's own back.
    const QImage image = frame->grab().toImage();
    // `back` guards the check on `stray`: if the keys covered the whole frame or the image were
    // empty, no stray pixel would be found and the test would pass having looked at nothing.
    int stray = 0, back = 0;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x) {
            bool underKey = false;
            for (const QRect& r : keys) underKey = underKey || r.contains(x, y);
            if (underKey) continue;
            if (image.pixelColor(x, y) == padBack)
                ++back;
            else
                ++stray;
        }
    EXPECT_GT(back, 0);
    EXPECT_EQ(stray, 0) << "pixels of the frame that are not " << hex(padBack);
}

TEST_F(Exercise1Window, KeyboardOnlyWritesTheAnswerAndIsRight) {
    EXPECT_EQ(text("LblOperazione"), "1");
    EXPECT_EQ(text("lblEsito"), "");
    expectDisplay("?", "", false, firstInk);
    expectKeys(entryKeys, {0});

    tap(digitKey(numerator));
    expectFocus(numerator);
    expectDisplay(std::to_string(numerator), "", false, firstInk);
    tap(Qt::Key_L);
    expectFocus(linea);
    expectDisplay(std::to_string(numerator), "", true, firstInk);
    // With the bar drawn, the digit goes to the denominator; the numerator stays as it was.
    tap(Qt::Key_4);
    expectFocus(4);
    tap(Qt::Key_V);
    expectFocus(verifica);
    EXPECT_EQ(text("lblEsito"), "") << "V only chooses \"Verifica\"";
    tap(Qt::Key_Return);

    EXPECT_EQ(text("lblEsito"), "Esatto");
    EXPECT_EQ(text("lblRisEsatte"), "1");
    EXPECT_EQ(text("lblRisErrate"), "");
    EXPECT_FALSE(helpShown());
    expectKeys(closedKeys, {nuova});
    expectFocus(nuova);
    EXPECT_EQ(ringsShown(w), 1);
    expectDisplay(std::to_string(numerator), "4", true, firstInk);
    // The line's `visible` flag does not prove that anything was painted, so a pixel of the bar is
    // read too.
    EXPECT_EQ(hex(barPixel()), hex(firstInk));
}

TEST_F(Exercise1Window, MouseOnlyWritesTheAnswerThenStartsTheNextExercise) {
    click(numerator);
    click(linea);
    click(4);
    expectDisplay(std::to_string(numerator), "4", true, firstInk);
    click(verifica);

    EXPECT_EQ(text("lblEsito"), "Esatto");
    EXPECT_EQ(text("lblRisEsatte"), "1");
    expectFocus(nuova);
    // "Verifica" takes the focus colour on its release and keeps it.
    expectKeys(closedKeys, {verifica, nuova});
    // Kept to show that the total time survives the start of the next exercise while the partial
    // time is cleared. It must not be empty, or two blank labels would count as a match.
    const std::string total = text("LblTempoTotale");
    ASSERT_NE(total, "");

    click(nuova);
    readAnswer();
    EXPECT_EQ(text("LblOperazione"), "2");
    EXPECT_EQ(text("lblEsito"), "");
    EXPECT_EQ(text("LblTempoParziale"), "");
    EXPECT_EQ(text("LblTempoTotale"), total);
    EXPECT_EQ(text("lblRisEsatte"), "1");
    expectDisplay("?", "", false, nextInk);
    expectFocus(0);
    // The two keys clicked last keep the focus colour though they are disabled again and the focus
    // is on "0".
    expectKeys(entryKeys, {0, verifica, nuova});

    click(numerator);
    expectDisplay(std::to_string(numerator), "", false, nextInk);
}

TEST_F(Exercise1Window, SpaceAndEnterOnlyWriteTheAnswerAndNeverReachEsco) {
    // The scan starts on "0", so a numerator of 3 gives the path 1, 2, 3.
    std::vector<int> toNumerator;
    for (int k = 1; k <= numerator; ++k) toNumerator.push_back(k);
    scan(toNumerator);
    tap(Qt::Key_Return);
    expectDisplay(std::to_string(numerator), "", false, firstInk);
    expectFocus(numerator);

    // It goes on from the numerator's key, where ENTER left the focus: after a 2 the path is 3 to
    // 9, then "Linea".
    std::vector<int> toLinea;
    for (int k = numerator + 1; k <= 9; ++k) toLinea.push_back(k);
    toLinea.push_back(linea);  // now that the numerator holds a digit
    scan(toLinea);
    tap(Qt::Key_Return);
    expectDisplay(std::to_string(numerator), "", true, firstInk);

    // "Verifica" cannot be used yet: past "Cancella" the scan starts again at "0".
    scan({cancella, 0, 1, 2, 3, 4});
    tap(Qt::Key_Return);
    expectDisplay(std::to_string(numerator), "4", true, firstInk);

    // The denominator now holds a digit, so "Verifica" is enabled and the scan goes on to it after
    // "Cancella" instead of returning to "0".
    scan({5, 6, 7, 8, 9, linea, cancella, verifica});
    tap(Qt::Key_Return);
    EXPECT_EQ(text("lblEsito"), "Esatto");
    expectKeys(closedKeys, {nuova});

    // Only "Nuova frazione" is left in the scan: "Esco" lies beyond its end.
    scan({nuova, nuova, nuova});
    tap(Qt::Key_Return);
    EXPECT_EQ(text("LblOperazione"), "2");
    expectDisplay("?", "", false, nextInk);
    expectFocus(0);
    expectKeys(entryKeys, {0});
}

TEST_F(Exercise1Window, WrongAnswerThenSiShowsTheAnswerInRed) {
    tap(Qt::Key_1);
    tap(Qt::Key_L);
    tap(Qt::Key_2);
    // Read before the help is accepted, so that the red found later is known to be a change.
    EXPECT_EQ(hex(barPixel()), hex(firstInk));
    tap(Qt::Key_V);
    tap(Qt::Key_Return);

    EXPECT_EQ(text("lblEsito"), "Errato");
    EXPECT_EQ(text("lblRisEsatte"), "0");
    EXPECT_EQ(text("lblRisErrate"), "1");
    ASSERT_TRUE(helpShown());
    EXPECT_EQ(QApplication::focusWidget(), w->helpWidget(0));
    EXPECT_EQ(hex(w->helpWidget(0)->back()), hex(focusColour));
    expectDisplay("1", "2", true, firstInk);  // the wrong fraction stays
    click(3);                                 // the keypad is locked
    tap(Qt::Key_3);
    expectDisplay("1", "2", true, firstInk);

    tap(Qt::Key_S);
    EXPECT_FALSE(helpShown());
    EXPECT_EQ(text("lblEsito"), "") << "\"Errato\" goes with the answer shown";
    EXPECT_EQ(text("lblRisEsatte"), "0");
    EXPECT_EQ(text("lblRisErrate"), "1");
    expectDisplay(std::to_string(numerator), "4", true, red);
    EXPECT_EQ(hex(barPixel()), hex(red));
    expectKeys(closedKeys, {nuova});
    expectFocus(nuova);
}

TEST_F(Exercise1Window, ThirdRefusalInOneExerciseShowsTheMessageOverTheHelpThenTheAnswer) {
    // Each refusal clears the fraction but stays in the same exercise, as the first ink shows, so
    // the wrong answer can be typed again from the start.
    for (int refusal = 1; refusal <= 2; ++refusal) {
        SCOPED_TRACE(refusal);
        // Set before N is pressed, so that a message coming too soon is closed and noted and does
        // not stay over the window.
        auto early = whenModal([](QWidget* m) { m->close(); });
        answerOneHalf();
        ASSERT_TRUE(helpShown());
        tap(Qt::Key_N);
        early->stop();
        EXPECT_FALSE(early->seen) << "a message before the third refusal";
        EXPECT_FALSE(helpShown());
        EXPECT_EQ(text("lblEsito"), "");
        expectDisplay("?", "", false, firstInk);
        expectFocus(0);
        expectKeys(entryKeys, {0});
    }

    QString title, message;
    bool information = false, helpBehind = false;
    // No real count can be -1, so if the callback never reads the window the later check for 0
    // fails.
    int ringsBehind = -1;
    std::string behindTop, behindBottom;
    // What lies behind the message can be read only while it is open, so the callback copies it
    // out and closes the box last; the checks follow once it has gone.
    auto box = whenModal([&](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        if (!b) return;
        title = b->windowTitle();
        message = b->text();
        information = b->icon() == QMessageBox::Information;
        helpBehind = helpShown();
        behindTop = text("lblRisultato1");
        behindBottom = text("lblRisultatoB");
        ringsBehind = ringsShown(w);
        b->close();
    });
    answerOneHalf();
    tap(Qt::Key_N);
    // Both conditions are needed: before the message appears there is no modal window either, so
    // its absence alone would end the wait too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->seen && !QApplication::activeModalWidget(); }, 6000))
        << "no message at the third refusal";
    EXPECT_FALSE(box->forced);
    EXPECT_EQ(title, "Attenzione");
    EXPECT_EQ(message, QString::fromUtf8("Hai già fatto 3 tentativi. \nOra intervengo io. "));
    EXPECT_TRUE(information);
    EXPECT_TRUE(helpBehind) << "the help panel stays behind the message until the answer is shown";
    EXPECT_EQ(behindTop + "/" + behindBottom, "1/2") << "the answer comes only after the message";
    EXPECT_EQ(ringsBehind, 0) << "a key behind the message shows a second focus ring";

    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks below have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_FALSE(helpShown());
    EXPECT_EQ(text("lblEsito"), "");
    // One wrong answer came before each refusal: two in the loop and one with the message.
    EXPECT_EQ(text("lblRisErrate"), "3");
    expectDisplay(std::to_string(numerator), "4", true, red);
    expectKeys(closedKeys, {nuova});
    expectFocus(nuova);

    // The next exercise counts its refusals from the first.
    tap(Qt::Key_N);
    // With the help panel closed, N meant "Nuova frazione"; while the panel is open the same key
    // refuses the help.
    EXPECT_EQ(text("LblOperazione"), "2");
    auto next = whenModal([](QWidget* m) { m->close(); });
    answerOneHalf();
    tap(Qt::Key_N);
    next->stop();
    EXPECT_FALSE(next->seen) << "the first refusal of the next exercise brought the message";
    expectDisplay("?", "", false, nextInk);
}

TEST_F(Exercise1Window, BackspaceUnderTheBarLeavesTheKeyboardWorking) {
    tap(digitKey(numerator));
    tap(Qt::Key_L);
    expectFocus(linea);
    tap(Qt::Key_Backspace);
    // The one digit is gone and "Linea" with it; the bar stays.
    expectDisplay("", "", true, firstInk);
    EXPECT_FALSE(w->keyWidget(linea)->lookEnabled());
    // Backspace disabled the key that had the focus. The test leaves open which key gets it next
    // and asks just that it be an enabled one, since the focus must not stay on a key that cannot
    // act.
    auto* focused = qobject_cast<KeyWidget*>(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr) << "no key has the focus";
    EXPECT_TRUE(focused->lookEnabled()) << focused->objectName().toStdString() << " has the focus";

    // The bar is still there, so the digit is written below it although the numerator is empty.
    tap(Qt::Key_4);
    expectDisplay("", "4", true, firstInk);
    expectFocus(4);
    tap(Qt::Key_V);
    expectFocus(verifica);
    tap(Qt::Key_Return);
    // An empty numerator does not block "Verifica": the pupil's answer is read as "/4" and marked
    // wrong like any other.
    EXPECT_EQ(w->exercise().rispostaAlunno(), "/4");
    EXPECT_EQ(text("lblEsito"), "Errato");
    EXPECT_TRUE(helpShown());
}

}  // namespace
}  // namespace melvora

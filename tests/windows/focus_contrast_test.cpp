// The focus as a pupil with low vision sees it, in every window: the pixels
// of a control, grabbed with and without the focus, differ by a contrast of
// at least 3:1 in a band at least 2 pixels thick all round the control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/frminizio.h"
#include "app/frmistrufraz1.h"
#include "app/qtprogram.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/controls.h"
#include "platform/keywidget.h"
#include "platform/messagebox.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

// Relative luminance and contrast ratio, as accessibility guidelines define them.
double luminance(QColor c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The weakest contrast of the band: along every row and column of the
// control, from each of its edges inwards through its outer quarter, the
// best two neighbouring pixels; the smallest of those over all lines and
// sides. At least 3 means a band 2 pixels thick of contrast 3:1 or more
// runs all round the control.
double bandContrast(const QImage& unfocused, const QImage& focused) {
    const int w = focused.width(), h = focused.height();
    const auto at = [&](int x, int y) {
        return contrast(unfocused.pixelColor(x, y), focused.pixelColor(x, y));
    };
    const auto bestPair = [&](auto pixel, int depth) {
        double best = 0;
        for (int i = 0; i + 1 < depth; ++i) best = std::max(best, std::min(pixel(i), pixel(i + 1)));
        return best;
    };
    double weakest = 1e9;
    const int dx = std::max(2, w / 4), dy = std::max(2, h / 4);
    // The corners themselves are left to the rows and the columns together.
    for (int y = dy / 2; y < h - dy / 2; ++y) {
        weakest = std::min(weakest, bestPair([&](int i) { return at(i, y); }, dx));
        weakest = std::min(weakest, bestPair([&](int i) { return at(w - 1 - i, y); }, dx));
    }
    for (int x = dx / 2; x < w - dx / 2; ++x) {
        weakest = std::min(weakest, bestPair([&](int i) { return at(x, i); }, dy));
        weakest = std::min(weakest, bestPair([&](int i) { return at(x, h - 1 - i); }, dy));
    }
    return weakest;
}

QImage look(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Grabs `w` unfocused, runs `focus`, grabs it again and checks the band.
template <class Focus>
void expectFocusSeen(const char* what, QWidget* w, Focus focus) {
    SCOPED_TRACE(what);
    ASSERT_NE(w, nullptr);
    const QImage before = look(w);
    focus();
    QApplication::processEvents();
    const QImage after = look(w);
    ASSERT_EQ(before.size(), after.size());
    const double c = bandContrast(before, after);
    std::printf("# focus contrast, %s: %.2f:1\n", what, c);
    EXPECT_GE(c, 3.0);
}

class FocusContrast : public ::testing::Test {
protected:
    void TearDown() override { program.reset(); }
    std::unique_ptr<QtProgram> program = std::make_unique<QtProgram>();
};

TEST_F(FocusContrast, StartWindowButtons) {
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == start->button(0); }, 2000));
    for (int i = 1; i < 3; ++i) {
        const std::string what = "start window, button " + std::to_string(i);
        expectFocusSeen(what.c_str(), start->button(i), [&] { tap(start, Qt::Key_Space); });
    }
    // Round to the first button again.
    expectFocusSeen("start window, button 0", start->button(0), [&] { tap(start, Qt::Key_Space); });
}

// The author window closes itself as soon as it opens: the instructions'
// "C h i u d i" is the one close button a pupil meets.
void expectCloseButtonFocusSeen(QtInfoWindow& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // "C h i u d i" is the window's one control: it always has the focus.
    KeyWidget* chiudi = w.controls().key("Command1");
    chiudi->setFocusLook(false);
    const std::string what = w.objectName().toStdString() + ", C h i u d i";
    expectFocusSeen(what.c_str(), chiudi, [&] { chiudi->setFocusLook(true); });
    w.close();
}

TEST_F(FocusContrast, InstructionsCloseButton) {
    frmIstruFraz1 w(nullptr);
    expectCloseButtonFocusSeen(w);
}

// SPACE scans the keypad from key to key: each key the focus comes to,
// grabbed just before and just after, shows it. The help keys show it too.
template <class Window>
void expectKeypadFocusSeen(QtProgram& program, int number, int firstKey, const std::string& name) {
    Window* w = openExercise<Window>(program, number, firstKey);
    ASSERT_NE(w, nullptr);
    const int count = static_cast<int>(w->logic().view().keys.size());
    std::vector<int> visited;
    for (int step = 0; step < count; ++step) {
        std::vector<QImage> before;
        for (int i = 0; i < count; ++i) before.push_back(look(w->keyWidget(i)));
        tap(w, Qt::Key_Space);
        const FocusTarget now = w->logic().view().focus;
        ASSERT_EQ(now.kind, FocusTarget::Kind::Key);
        if (std::find(visited.begin(), visited.end(), now.index) != visited.end()) break;
        visited.push_back(now.index);
        const std::string what = name + ", key " + std::to_string(now.index);
        const QImage after = look(w->keyWidget(now.index));
        const double c = bandContrast(before[static_cast<std::size_t>(now.index)], after);
        std::printf("# focus contrast, %s: %.2f:1\n", what.c_str(), c);
        EXPECT_GE(c, 3.0) << what;
    }
    EXPECT_GE(visited.size(), 2u) << name << ": SPACE did not scan the keypad";
    for (int i = 0; i < 2; ++i) {
        KeyWidget* k = w->helpWidget(i);
        const std::string what = name + (i == 0 ? ", SI" : ", NO");
        k->setFocusLook(false);
        expectFocusSeen(what.c_str(), k, [&] { k->setFocusLook(true); });
        w->mirror();
    }
}

TEST_F(FocusContrast, ExerciseOneKeys) {
    expectKeypadFocusSeen<frmOperativo1>(*program, 1, 0, "exercise 1");
}

TEST_F(FocusContrast, ExerciseTwoKeys) {
    expectKeypadFocusSeen<frmOperativo2>(*program, 2, 1, "exercise 2");
}

TEST_F(FocusContrast, MessageBoxOk) {
    auto box = informationBox(nullptr, QStringLiteral("Attenzione"), QStringLiteral("Ora intervengo io."));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    QAbstractButton* ok = box->buttons().front();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ok->hasFocus(); }, 2000));
    ok->clearFocus();
    expectFocusSeen("message box, OK", ok, [&] { ok->setFocus(); });
    box->close();
}

}  // namespace
}  // namespace melvora

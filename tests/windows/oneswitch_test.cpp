// A pupil with one switch: the real program, the teacher's pace read from the
// command line or from the settings file as at start-up, and nothing pressed
// but SPACE, each time the focus the pupil waits for comes by.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "app/qtteacheroptions.h"
#include "exercise2/frmoperativo2.h"
#include "platform/keywidget.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

// The teacher's choices as the program reads them at start-up, from these
// command-line arguments and this user's settings file.
std::optional<TeacherChoices> chosen(const QStringList& arguments, const QByteArray& userFile) {
    QTemporaryDir config;
    if (!config.isValid()) return std::nullopt;
    QDir(config.path()).mkpath(QStringLiteral("melvora"));
    QFile file(config.filePath(QStringLiteral("melvora/melvora.conf")));
    if (!userFile.isEmpty() && (!file.open(QIODevice::WriteOnly) || file.write(userFile) != userFile.size()))
        return std::nullopt;
    file.close();
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", config.filePath(QStringLiteral("no-system-files")).toLocal8Bit());
    std::vector<std::string> given;
    for (const QString& a : arguments) given.push_back(a.toStdString());
    const settings::CommandLine line = settings::parseCommandLine(given);
    std::optional<TeacherChoices> choices;
    if (line.error.empty()) choices = readTeacherChoices(line);
    qputenv("XDG_CONFIG_HOME", oldHome);
    qputenv("XDG_CONFIG_DIRS", oldDirs);
    return choices;
}

struct Source {
    const char* name;
    QStringList arguments;
    QByteArray userFile;
};

class OneSwitchWindows : public ::testing::TestWithParam<Source> {
protected:
    std::unique_ptr<Program> program;
    int presses = 0;
    QElapsedTimer clock;

    // The switch, pressed and let go.
    void press(TopWindow* window) {
        tap(window, Qt::Key_Space);
        ++presses;
    }
    // Waits for the scan to bring the focus to `key`, timing each step.
    bool waitFor(QWidget* key, std::vector<qint64>* steps = nullptr) {
        QWidget* last = QApplication::focusWidget();
        qint64 since = clock.elapsed();
        return QTest::qWaitFor(
            [&] {
                QWidget* now = QApplication::focusWidget();
                if (now != last) {
                    if (steps) steps->push_back(clock.elapsed() - since);
                    since = clock.elapsed();
                    last = now;
                }
                return now == key;
            },
            15000);
    }
};

TEST_P(OneSwitchWindows, AWholeExercise2AndBackWithSpaceAlone) {
    const auto choices = chosen(GetParam().arguments, GetParam().userFile);
    ASSERT_TRUE(choices);
    ASSERT_EQ(choices->scanStepMs, 500);
    program = std::make_unique<Program>(*choices);
    program->start();
    FrmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    clock.start();

    // The start window: the scan comes to exercise 2, the switch opens it.
    std::vector<qint64> steps;
    ASSERT_TRUE(waitFor(start->button(1), &steps));
    press(start);
    auto* w = qobject_cast<frmOperativo2*>(program->exerciseWindow());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const Exercise2& e = w->exercise();
    const int n = e.numeratoreDato();
    const int d = e.denominatoreDato();

    // The parts, the coloured parts, the check: each key pressed as often as
    // needed while the focus stays on it.
    ASSERT_TRUE(waitFor(w->keyWidget(Exercise2::PartiPiu)));
    for (int p = 0; p < d - 1; ++p) press(w);
    ASSERT_TRUE(waitFor(w->keyWidget(Exercise2::ColoratePiu), &steps));
    for (int c = 0; c < n; ++c) press(w);
    ASSERT_TRUE(waitFor(w->keyWidget(Exercise2::Verifica), &steps));
    press(w);
    EXPECT_EQ(w->controls().label("lblEsito")->text(), QStringLiteral("Esatto"));
    EXPECT_EQ(e.contaParti(), d - 1);
    EXPECT_EQ(e.contaColorate(), n);

    // The way out: the exit key comes last in the cycle.
    ASSERT_TRUE(waitFor(w->keyWidget(Exercise2::Esci), &steps));
    QPointer<frmOperativo2> closing(w);
    press(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 3000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    EXPECT_EQ(presses, 1 + (d - 1) + n + 1 + 1);

    // Each step came one interval after the one before, or after the press.
    ASSERT_FALSE(steps.empty());
    for (qint64 ms : steps) {
        EXPECT_GE(ms, 450) << "a step came early";
        EXPECT_LE(ms, 2000) << "a step never came in time";
    }
    std::printf("one switch, %s: %d presses, %.1f s for %d/%d and back\n", GetParam().name, presses,
                clock.elapsed() / 1000.0, n, d);
}

INSTANTIATE_TEST_SUITE_P(
    PaceFrom, OneSwitchWindows,
    ::testing::Values(
        Source{"command line", {QStringLiteral("--scansione-automatica"), QStringLiteral("0,5")}, {}},
        Source{"settings file", {}, QByteArray("[General]\nscansione-automatica = 0.5\n")},
        Source{"command line over the file",
               {QStringLiteral("--scansione-automatica=0.5")},
               QByteArray("[General]\nscansione-automatica=9\n")}),
    [](const ::testing::TestParamInfo<Source>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// A key event as X11 delivers a held key: repeated presses and releases
// flagged as repeats, then one real release.
void sendKey(QEvent::Type type, bool repeat) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeModalWidget();
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
    QApplication::sendEvent(target, &e);
}
void holdRepeats(int repeats) {
    for (int r = 0; r < repeats; ++r) {
        sendKey(QEvent::KeyRelease, true);
        sendKey(QEvent::KeyPress, true);
    }
}

// The switch that opens a window, still held, does nothing there; nor does
// the switch that brings the three-refusals message close it while it is held.
TEST(OneSwitchHeld, AHeldSwitchActsOnceAcrossWindowsAndMessages) {
    Program program(TeacherChoices{500, false});
    program.start();
    FrmInizio* start = program.startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == start->button(1); }, 3000));
    sendKey(QEvent::KeyPress, false);  // the switch goes down on exercise 2 and opens it
    auto* w = qobject_cast<frmOperativo2*>(program.exerciseWindow());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::focusWidget() == w->keyWidget(Exercise2::PartiPiu); }));
    holdRepeats(8);
    sendKey(QEvent::KeyRelease, false);
    w->keys().flush();
    EXPECT_EQ(w->exercise().contaParti(), 0) << "the held switch from the start window acted here";
    tap(w, Qt::Key_Space);
    EXPECT_EQ(w->exercise().contaParti(), 1) << "once let go, the switch acts";

    // Two refusals by the other keys, which work as before...
    auto refuse = [&](bool held) {
        tap(w, Qt::Key_1);  // the colours' "+", chosen by its digit, pressed twice:
        tap(w, Qt::Key_Space);
        tap(w, Qt::Key_Space);
        tap(w, Qt::Key_V);
        tap(w, Qt::Key_Space);  // "Verifica": two coloured of one or two parts is never right, the help comes
        ASSERT_TRUE(w->controls().widget("fraAiuto")->isVisible());
        tap(w, Qt::Key_2);  // "NO" chosen by its digit
        if (!held) {
            tap(w, Qt::Key_Space);
            return;
        }
        sendKey(QEvent::KeyPress, false);
    };
    refuse(false);
    refuse(false);
    // ...and the third by a switch held down while the message comes.
    bool openAfterRepeats = false, openAfterRelease = false;
    auto box = whenModal([&](QWidget* m) {
        (void)QTest::qWaitFor(
            [m] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == m; });
        holdRepeats(8);
        openAfterRepeats = m->isVisible();
        sendKey(QEvent::KeyRelease, false);
        openAfterRelease = m->isVisible();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // a new press: OK
    });
    refuse(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->seen && !QApplication::activeModalWidget(); }, 6000));
    EXPECT_FALSE(box->forced) << "the new press did not close the message";
    EXPECT_TRUE(openAfterRepeats) << "the held switch's repeats closed the message";
    EXPECT_TRUE(openAfterRelease) << "the held switch's release closed the message";
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return QApplication::focusWidget() == w->keyWidget(Exercise2::Nuova);
    })) << "the answer is shown";
    sendKey(QEvent::KeyRelease, false);  // the switch is let go at last
    w->keys().flush();
    EXPECT_EQ(QApplication::focusWidget(), w->keyWidget(Exercise2::Nuova));
}

// Without any choice the windows stay still: the focus does not move by itself.
TEST(OneSwitchOff, NothingMovesByItself) {
    const auto choices = chosen({}, {});
    ASSERT_TRUE(choices);
    EXPECT_EQ(*choices, TeacherChoices{});
    Program program(*choices);
    auto* w = openExercise<frmOperativo2>(program, 2, Exercise2::PartiPiu);
    ASSERT_NE(w, nullptr);
    // A focus that does not move is seen only over time: this waits three of
    // the quickest steps a teacher can choose (0.5 s), each of which would
    // have moved it.
    QTest::qWait(1500);
    EXPECT_EQ(QApplication::focusWidget(), w->keyWidget(Exercise2::PartiPiu));
    tap(w, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), w->keyWidget(Exercise2::PartiMeno)) << "SPACE still scans";
    EXPECT_EQ(w->exercise().contaParti(), 0);
}

}  // namespace
}  // namespace melvora

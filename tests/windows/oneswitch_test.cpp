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
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "app/readchoices.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"
#include "platform/keysontheirway.h"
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
    if (line.error.empty()) choices = readTeacherChoices(line, FolderUse::Keep);  // nothing when refused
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
    std::unique_ptr<QtProgram> program;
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
    program = std::make_unique<QtProgram>(*choices);
    program->start();
    frmInizio* start = program->startWindow();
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
    QtProgram program(TeacherChoices{500, false});
    program.start();
    frmInizio* start = program.startWindow();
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

// A key as X11 delivers it: to the window that has the keyboard, which hands
// it to its focused control, as every real press arrives.
void switchDown(QWidget* window, Qt::Key key) {
    QTest::keyPress(window->windowHandle(), key);
}
void switchUp(QWidget* window, Qt::Key key) {
    QTest::keyRelease(window->windowHandle(), key);
}
void switchTap(QWidget* window, Qt::Key key) {
    switchDown(window, key);
    switchUp(window, key);
    if (auto* top = qobject_cast<TopWindow*>(window)) top->keys().flush();
}

// Under automatic scanning either switch key closes the three-refusals
// message, the switch that brought it (let go over it) does not, and the
// first press after it acts on the key in focus, "Nuova frazione", in both
// exercises.
TEST(OneSwitchMessage, EitherSwitchKeyClosesTheMessageAndThePressAfterItActs) {
    struct Case {
        const char* name;
        int exercise;
        Qt::Key brings;  // the switch key pressed on "NO" the third time
        Qt::Key closes;  // and the one pressed in the message
    };
    const Case cases[] = {
        {"exercise 2, SPACE, SPACE", 2, Qt::Key_Space, Qt::Key_Space},
        {"exercise 2, SPACE, ENTER", 2, Qt::Key_Space, Qt::Key_Return},
        {"exercise 2, ENTER, SPACE", 2, Qt::Key_Return, Qt::Key_Space},
        {"exercise 2, ENTER, ENTER", 2, Qt::Key_Return, Qt::Key_Return},
        {"exercise 1, SPACE, SPACE", 1, Qt::Key_Space, Qt::Key_Space},
        {"exercise 1, ENTER, SPACE", 1, Qt::Key_Return, Qt::Key_Space},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pace so slow that nothing moves but by the keys that choose keys.
        QtProgram program(TeacherChoices{600000, false});
        // `wrong` gives a wrong answer up to the help; `nuova` is "Nuova
        // frazione", `first` the key a new exercise gives the focus to, and
        // `acted` tells that a press on that key acted.
        auto run = [&](QtExerciseWindow* w, std::function<void()> wrong, int nuova, int first,
                       std::function<bool()> acted) {
            auto refuse = [&](bool third) {
                wrong();
                ASSERT_TRUE(w->controls().widget("fraAiuto")->isVisible());
                tap(w, Qt::Key_2);  // "NO"
                if (!third) {
                    switchTap(w, Qt::Key_Space);
                    return;
                }
                switchDown(w, c.brings);  // the message opens as the switch goes down
            };
            refuse(false);
            refuse(false);
            bool openAfterRelease = false;
            auto box = whenModal([&](QWidget* m) {
                (void)QTest::qWaitFor([m] {
                    return QApplication::focusWidget() && QApplication::focusWidget()->window() == m;
                });
                switchUp(m, c.brings);
                openAfterRelease = m->isVisible();
                switchDown(m, c.closes);
                switchUp(m, c.closes);
            });
            refuse(true);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return box->seen && !QApplication::activeModalWidget(); }, 6000));
            EXPECT_TRUE(openAfterRelease) << "the switch that brought the message closed it";
            EXPECT_FALSE(box->forced) << "the switch did not close the message";
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->keyWidget(nuova); }));
            switchTap(w, Qt::Key_Space);
            EXPECT_EQ(QApplication::focusWidget(), w->keyWidget(first))
                << "the first press after the message was lost";
            EXPECT_FALSE(acted());
            switchTap(w, Qt::Key_Space);
            EXPECT_TRUE(acted()) << "and so was the next";
        };
        if (c.exercise == 2) {
            auto* w = openExercise<frmOperativo2>(program, 2, Exercise2::PartiPiu);
            ASSERT_NE(w, nullptr);
            run(
                w,
                [w] {
                    tap(w, Qt::Key_1);  // the colours' "+", pressed twice: never right
                    switchTap(w, Qt::Key_Space);
                    switchTap(w, Qt::Key_Space);
                    tap(w, Qt::Key_V);
                    switchTap(w, Qt::Key_Return);
                },
                Exercise2::Nuova, Exercise2::PartiPiu, [w] { return w->exercise().contaParti() == 1; });
        } else {
            // The numerator never begins with 0: the scan begins on 1.
            auto* w = openExercise<frmOperativo1>(program, 1, 1);
            ASSERT_NE(w, nullptr);
            run(
                w,
                [w] {
                    tap(w, Qt::Key_1);  // 1/2 is never the answer of a figure in quarters
                    tap(w, Qt::Key_L);
                    tap(w, Qt::Key_2);
                    tap(w, Qt::Key_V);
                    switchTap(w, Qt::Key_Return);
                },
                Exercise1::Nuova, 1,
                [w] { return w->controls().label("lblRisultato1")->text() != QStringLiteral("?"); });
        }
    }
}

// A press the window system has handed over but that has not reached the
// window yet (a screen reader's bridge holds keys back to ask the screen
// reader first) keeps the scan where it is: when the press arrives, it acts
// on the key that was in focus when it was made, and the scan goes on.
TEST(OneSwitchOnItsWay, APressOnItsWayHoldsTheScan) {
    KeysOnTheirWay& onTheirWay = KeysOnTheirWay::instance();
    const int patience = onTheirWay.patienceMs();
    onTheirWay.setPatienceMs(60000);  // the bridge is slow today
    QtProgram program(TeacherChoices{300, false});
    auto* w = openExercise<frmOperativo2>(program, 2, Exercise2::PartiPiu);
    ASSERT_NE(w, nullptr);
    const quint32 space = 65;  // the scan code a real SPACE carries on this server
    onTheirWay.seen(space);
    EXPECT_FALSE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() != w->keyWidget(Exercise2::PartiPiu); }, 1500))
        << "the scan moved on while a press was on its way";
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, space, 0, 0, QStringLiteral(" "));
    QApplication::sendEvent(QApplication::focusWidget(), &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, space, 0, 0, QStringLiteral(" "));
    QApplication::sendEvent(QApplication::focusWidget(), &up);
    w->keys().flush();
    EXPECT_EQ(w->exercise().contaParti(), 1) << "the press acted elsewhere";
    EXPECT_FALSE(onTheirWay.any());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() != w->keyWidget(Exercise2::PartiPiu); }, 3000))
        << "the scan never went on";

    // A press that never comes holds the scan only as long as the patience lasts.
    onTheirWay.setPatienceMs(400);
    QWidget* at = QApplication::focusWidget();
    onTheirWay.seen(space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != at; }, 3000));
    EXPECT_FALSE(onTheirWay.any());
    onTheirWay.setPatienceMs(patience);
}

// With the voice, the real window's pace waits for each name to be said:
// the highlight stays on a button until its words have ended, then one
// interval; and the names are the short ones.
TEST(OneSwitchVoice, TheHighlightStaysUntilTheNameHasBeenSaid) {
    RecordingNavigator navigator;
    RecordingVoice voice;
    frmInizio start(navigator, Aids{TeacherChoices{300, true}, voice});
    start.show();
    start.activateWindow();  // as the program does with the start window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&start));
    // The key in focus as the window opens is named, and stays until its name has been said.
    ASSERT_EQ(voice.said, std::vector<std::string>{"scrivere il valore"});
    EXPECT_FALSE(QTest::qWaitFor([&] { return start.menu().focus() != 0; }, 1000))
        << "the highlight moved on in the middle of the first name";
    voice.finishSaying();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == start.button(1); }, 3000));
    ASSERT_EQ(voice.said.back(), "costruire la figura");
    EXPECT_FALSE(QTest::qWaitFor([&] { return QApplication::focusWidget() != start.button(1); }, 1500))
        << "the highlight moved on in the middle of the name";
    QElapsedTimer sinceTheEnd;
    voice.finishSaying();
    sinceTheEnd.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == start.button(2); }, 3000));
    EXPECT_GE(sinceTheEnd.elapsed(), 280) << "the interval did not follow the words";
    EXPECT_EQ(voice.said.back(), "esci");
    voice.finishSaying();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == start.menuBar(); }, 3000));
    EXPECT_EQ(voice.said.back(), "autore");
    start.hide();
    voice.finishSaying();  // the words end after the window has gone: nothing moves
    EXPECT_EQ(start.menu().focus(), StartMenu::autoreEntry);
}

// Remembers the name of every window that shows.
struct WindowsShown : QObject {
    QStringList names;
    WindowsShown() { QApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && w && w->isWindow()) names << w->objectName();
        return false;
    }
};

// The start window's cycle passes over the three buttons, then the menu's
// two entries, each shown with the ring; the switch opens an entry's window
// (the author's closes by itself, the instructions by the switch) and the
// press after it acts.
TEST(OneSwitchStart, TheCycleReachesTheMenuAndTheSwitchWorksIt) {
    struct Case {
        int entry;
        const char* opens;
        bool closesByItself;
    };
    for (const Case c : {Case{0, "frmAutore", true}, Case{1, "frmIstruFraz1", false}}) {
        SCOPED_TRACE(c.opens);
        QtProgram program(TeacherChoices{300, false});
        program.start();
        frmInizio* start = program.startWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(start));
        std::vector<int> seen;
        auto where = [&] {
            for (int i = 0; i < StartMenu::buttonCount; ++i)
                if (QApplication::focusWidget() == start->button(i)) return i;
            if (QApplication::focusWidget() == start->menuBar()) {
                for (int e = 0; e < StartMenu::menuEntryCount; ++e)
                    if (start->menuBar()->activeAction() == start->menuEntry(e))
                        return StartMenu::buttonCount + e;
            }
            return -1;
        };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const int now = where();
                if (seen.empty() || seen.back() != now) seen.push_back(now);
                return now == StartMenu::buttonCount + c.entry;
            },
            10000));
        const std::vector<int> expected{0, 1, 2, 3, 4};
        EXPECT_EQ(seen, std::vector<int>(expected.begin(), expected.begin() + 4 + c.entry));
        QWidget* ring = start->menuEntryRing();
        EXPECT_TRUE(ring->isVisible());
        EXPECT_TRUE(ring->geometry().contains(start->menuBar()->actionGeometry(start->menuEntry(c.entry))))
            << "the ring is not around the entry";
        EXPECT_FALSE(start->button(2)->lookFocused()) << "two rings at once";

        WindowsShown shown;
        bool openAfterRelease = false;
        auto modal = whenModal([&](QWidget* m) {
            switchUp(m, Qt::Key_Space);  // the switch that opened it is let go there
            openAfterRelease = m->isVisible();
            switchDown(m, Qt::Key_Space);
            switchUp(m, Qt::Key_Space);
        });
        switchDown(start, Qt::Key_Space);
        if (!c.closesByItself) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return modal->seen; }, 6000));
            EXPECT_TRUE(openAfterRelease) << "the switch that opened the window closed it";
            EXPECT_FALSE(modal->forced) << "the switch did not close the window";
        } else {
            switchUp(start, Qt::Key_Space);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 6000));
        EXPECT_TRUE(shown.names.contains(QString::fromLatin1(c.opens)))
            << shown.names.join(u' ').toStdString();
        modal->stop();

        // After the window, the scan goes on from the entry, and the next press acts.
        ASSERT_TRUE(QTest::qWaitFor([&] { return where() == 1; }, 10000));
        switchTap(start, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.exerciseWindow() != nullptr; }, 3000))
            << "the press after the window was lost";
        EXPECT_NE(qobject_cast<frmOperativo2*>(program.exerciseWindow()), nullptr);
        EXPECT_FALSE(ring->isVisible());
    }
}

// Without any choice the windows stay still: the focus does not move by itself.
TEST(OneSwitchOff, NothingMovesByItself) {
    const auto choices = chosen({}, {});
    ASSERT_TRUE(choices);
    EXPECT_EQ(*choices, TeacherChoices{});
    QtProgram program(*choices);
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

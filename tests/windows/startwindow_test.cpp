// The start window as the pupil meets it: a real window under X, worked with
// real Qt key and mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/frminizio.h"
#include "app/frmsfondo.h"
#include "app/qtprogram.h"
#include "app/readchoices.h"
#include "platform/binding.h"
#include "platform/keywidget.h"
#include "platform/surfacewidget.h"
#include "screen/qtexercisewindow.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

// Records every top-level window that is shown, by its name.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList names;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            names << watched->objectName();
        return false;
    }
};

class StartWindow : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<QtProgram>();
        program->start();
        start = program->startWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    }
    void TearDown() override { program.reset(); }
    void restart() {
        program.reset();
        SetUp();
    }

    // Waits for the exercise window that the start window has opened.
    QtExerciseWindow* openedExercise() {
        QtExerciseWindow* w = program->exerciseWindow();
        if (w) (void)QTest::qWaitForWindowActive(w);
        return w;
    }

    std::unique_ptr<QtProgram> program;
    frmInizio* start = nullptr;
};

// Rectangles of the start window's layout, in twips, as drawn for the
// program; a control inside a frame is placed relative to it.
struct Placed {
    const char* name;
    int containerLeft, containerTop;
    int left, top, width, height;
};

// The background covers the screen, disabled: a click on it changes nothing
// and the start window stays in front.
TEST_F(StartWindow, TheBackgroundCoversTheScreenAndNeverReacts) {
    frmSfondo* back = program->background();
    ASSERT_TRUE(back->isVisible());
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(back->geometry().size(), back->screen()->geometry().size());
    EXPECT_EQ(back->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xC0));
    // On the screen, whoever paints it: away from the start window, and
    // around it on all four sides, once the window manager has put the
    // background's frame on the screen.
    const QRect front = start->frameGeometry();
    const std::vector<QPoint> around = {QPoint(5, 5), QPoint(front.left() - 3, front.center().y()),
                                        QPoint(front.right() + 3, front.center().y()),
                                        QPoint(front.center().x(), front.top() - 3),
                                        QPoint(front.center().x(), front.bottom() + 3)};
    QImage screen;
    const auto covered = [&] {
        screen = back->screen()->grabWindow(0).toImage();
        for (const QPoint p : around)
            if (screen.pixelColor(p) != QColor(0xC0, 0xFF, 0xC0)) return false;
        return true;
    };
    if (!QTest::qWaitFor(covered, 3000)) {
        for (const QPoint p : around)
            EXPECT_EQ(screen.pixelColor(p).name().toStdString(), "#c0ffc0") << p.x() << "," << p.y();
    }
    const int focusBefore = start->menu().focus();
    QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();  // whatever the click posted
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(program->exerciseWindow(), nullptr);
    EXPECT_EQ(start->menu().focus(), focusBefore);
}

TEST_F(StartWindow, ControlsStandWhereTheLayoutPutsThem) {
    // clang-format off
    constexpr Placed table[] = {
        {"Command1(0)", 5115, 3765, -30, 60, 5910, 795},
        {"Command1(1)", 5115, 3765, -30, 960, 5910, 795},
        {"Command1(2)", 5115, 3765, -15, 1860, 5910, 795},
        {"Image1", 0, 0, 360, 2820, 4545, 3810},
        {"Label3", 0, 0, 270, 7365, 11265, 495},
        {"Label5", 0, 0, 7350, 7380, 4155, 465},
        {"Label4", 30, 240, 120, 375, 8445, 780},
    };
    // clang-format on
    QWidget* client = start->client();
    EXPECT_EQ(client->size(), QSize(px(11910), px(8340)));
    for (const Placed& c : table) {
        SCOPED_TRACE(c.name);
        QWidget* w = start->controls().widget(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(c.name));
        const QRect expected(px(c.containerLeft) + px(c.left), px(c.containerTop) + px(c.top), px(c.width),
                             px(c.height));
        EXPECT_EQ(QRect(w->mapTo(client, QPoint(0, 0)), w->size()), expected);
        EXPECT_TRUE(w->isVisible());
    }
    // The maker's line lies over the right end of the credit band.
    const QRect label5 = start->controls().widget("Label5")->geometry();
    EXPECT_EQ(client->childAt(label5.center()), start->controls().widget("Label5"));
}

TEST_F(StartWindow, TheFirstButtonHasTheFocusWhenFirstShown) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == start->button(0); }, 1000))
        << "focus on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("nothing"));
    tap(start, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), start->button(1)) << "SPACE moves on from the first button";
}

// A settings problem in the bottom bar, whole and readable, for a teacher
// who started the program with no terminal; gone once the window was left.
TEST_F(StartWindow, ASettingsProblemIsShownOnceInTheBottomBar) {
    const QLabel* bar = start->controls().label("Label3");
    EXPECT_EQ(bar->text(), "") << "good settings leave the bar empty";
    program.reset();
    TeacherChoices choices;
    choices.settingsNote = "Impostazioni: 3 problemi";
    choices.settingsDetails = "/u, riga 1: a.\r/u, riga 2: b.\r/u, riga 3: c.";
    program = std::make_unique<QtProgram>(choices);
    program->start();
    start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    bar = start->controls().label("Label3");
    const QLabel* where = start->controls().label("Label5");
    EXPECT_EQ(bar->text().toStdString(), choices.settingsNote);
    EXPECT_EQ(where->text(), "vedi --impostazioni");
    EXPECT_TRUE(bar->isVisible() && where->isVisible());
    // Pointed at, or read by a screen reader, the bar tells the problems themselves.
    EXPECT_EQ(bar->toolTip(), "/u, riga 1: a.\n/u, riga 2: b.\n/u, riga 3: c.");
    EXPECT_EQ(bar->accessibleDescription(), bar->toolTip());
    // Label5 lies over the bar's right end: each text fits the part of its
    // own that shows.
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->text()), where->x() - bar->x() - 4)
        << "the note runs under the words beside it";
    EXPECT_LE(where->fontMetrics().horizontalAdvance(where->text()), where->contentsRect().width())
        << "where to look does not fit its bar";

    tap(start, Qt::Key_2);
    tap(start, Qt::Key_Return);
    QtExerciseWindow* w = openedExercise();
    ASSERT_NE(w, nullptr);
    w->close();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    EXPECT_EQ(bar->text() + where->text() + bar->toolTip(), "") << "the note is shown once";
}

// A record folder that was not there is made as the program starts, and the
// bottom bar says so, naming the folder when pointed at or read.
TEST_F(StartWindow, ARecordFolderMadeAtTheStartIsSaidInTheBottomBar) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.filePath(QStringLiteral("classe/3b/registro")).toStdString();
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("no-user-files")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", dir.filePath(QStringLiteral("no-system-files")).toLocal8Bit());
    const auto choices =
        readTeacherChoices(settings::parseCommandLine({"--registro", folder}), FolderUse::Keep);
    qputenv("XDG_CONFIG_HOME", oldHome);
    qputenv("XDG_CONFIG_DIRS", oldDirs);
    ASSERT_TRUE(choices.has_value());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());

    program.reset();
    program = std::make_unique<QtProgram>(*choices);
    program->start();
    start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    const QLabel* bar = start->controls().label("Label3");
    const QLabel* where = start->controls().label("Label5");
    EXPECT_EQ(bar->text(), "Registro: cartella creata");
    EXPECT_EQ(bar->toolTip().toStdString(), "creata la cartella del registro " + folder + ".");
    EXPECT_EQ(bar->accessibleDescription(), bar->toolTip());
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->text()), where->x() - bar->x() - 4)
        << "the note runs under the words beside it";
}

// Wherever the focus goes, by scanning, a digit or Tab, the focused button
// alone shows the focus look, read from the buttons rather than the pixels.
TEST_F(StartWindow, OnlyTheFocusedButtonShowsTheFocusLook) {
    struct Step {
        const char* key;
        Qt::Key qtKey;
        int focus;
    };
    const Step steps[] = {
        {"opening", Qt::Key_unknown, 0}, {"SPACE", Qt::Key_Space, 1}, {"SPACE", Qt::Key_Space, 2},
        {"SPACE", Qt::Key_Space, 0},     {"3", Qt::Key_3, 2},         {"2", Qt::Key_2, 1},
        {"Tab", Qt::Key_Tab, 0},         {"Tab", Qt::Key_Tab, 2},
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == start->button(0); }, 1000));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        if (step.qtKey != Qt::Key_unknown) tap(start, step.qtKey);
        EXPECT_EQ(QApplication::focusWidget(), start->button(step.focus));
        for (int i = 0; i < StartMenu::buttonCount; ++i)
            EXPECT_EQ(start->button(i)->lookFocused(), i == step.focus) << "Command1(" << i << ")";
    }
}

TEST_F(StartWindow, TwoSelectsTheSecondExerciseAndEnterOpensIt) {
    for (const Qt::KeyboardModifiers pad :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        SCOPED_TRACE(pad == Qt::KeypadModifier ? "numeric keypad" : "main keyboard");
        if (program->exerciseWindow()) restart();  // the second round starts afresh
        tap(start, Qt::Key_2, pad);
        EXPECT_EQ(QApplication::focusWidget(), start->button(1));
        EXPECT_EQ(program->exerciseWindow(), nullptr) << "a digit only chooses the button";
        tap(start, Qt::Key_Return);
        QtExerciseWindow* w = openedExercise();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), "frmOperativo2");
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(start->isVisible());
    }
}

TEST_F(StartWindow, ClosingTheExerciseBringsTheStartWindowBackWorking) {
    tap(start, Qt::Key_2);
    tap(start, Qt::Key_Return);
    QPointer<QtExerciseWindow> w = openedExercise();
    ASSERT_TRUE(w);
    ASSERT_FALSE(start->isVisible());

    w->close();  // the close box
    EXPECT_TRUE(start->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 2000))
        << "the exercise window goes with its state";
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));

    tap(start, Qt::Key_1);
    EXPECT_EQ(QApplication::focusWidget(), start->button(0));
    tap(start, Qt::Key_Return);
    QtExerciseWindow* again = openedExercise();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->objectName(), "frmOperativo1");
    EXPECT_FALSE(start->isVisible());
}

TEST_F(StartWindow, MouseClickOnTheFirstButtonOpensExerciseOne) {
    QTest::mouseClick(start->button(0), Qt::LeftButton);
    QtExerciseWindow* w = openedExercise();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "frmOperativo1");
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(start->isVisible());
}

TEST_F(StartWindow, AltIShowsTheInstructionsModallyAndEnterClosesThem) {
    const QString expected =
        QStringList{
            " I dati possono essere immessi con: ",
            "",
            " - il tastierino",
            " - la tastiera",
            " - il mouse",
            " - la scansione manuale",
            "",
            " PER UTILIZZARE IL MOUSE",
            " Clicca sul tastierino virtuale.",
            "",
            " PER UTILIZZARE LA TASTIERA",
            " Premere il numero ordinale del pulsante.",
            " Oltre il numero 9 premere la lettera iniziale dei pulsanti.",
            "",
            " PER UTILIZZARE LA SCANSIONE MANUALE ",
            " Premere la BARRA-SPAZIO per scegliere, premere INVIO per confermare il dato.",
            "",
            " ATTENZIONE",
            QString::fromUtf8(" Vengono accettati numeri con non più di 2 cifre."),
            "",
            "",  // every line, the last one too, ends with a line break
        }
            .join('\n');

    // Twice in a row: each opening shows the text once.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(QTest::qWaitForWindowActive(start));
        QString name, text;
        bool modal = false, startShown = false;
        auto handler = whenModal([&](QWidget* m) {
            name = m->objectName();
            modal = m->isModal();
            startShown = start->isVisible();
            if (auto* label = m->findChild<QLabel*>("Label1")) text = label->text();
            QWidget* target = QApplication::focusWidget();
            QTest::keyClick(target && target->window() == m ? target : m, Qt::Key_Return);
        });
        tap(start, Qt::Key_I, Qt::AltModifier);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return handler->seen && !QApplication::activeModalWidget(); }, 6000));
        EXPECT_FALSE(handler->forced) << "ENTER did not close the instructions";
        EXPECT_EQ(name, "frmIstruFraz1");
        EXPECT_TRUE(modal);
        EXPECT_TRUE(startShown);
        EXPECT_EQ(text.count('\n'), 20);
        EXPECT_EQ(text, expected);
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    tap(start, Qt::Key_3);
    EXPECT_EQ(QApplication::focusWidget(), start->button(2)) << "the start window works as before";
}

TEST_F(StartWindow, TheAuthorWindowClosesItselfAtOnce) {
    ShownWindows shown;
    auto handler = whenModal([](QWidget*) {}, 3000);  // only to close it, should it stay
    QElapsedTimer took;
    took.start();
    tap(start, Qt::Key_A, Qt::AltModifier);
    EXPECT_LT(took.elapsed(), 2000);
    EXPECT_TRUE(shown.names.contains("frmAutore")) << shown.names.join(',').toStdString();
    EXPECT_FALSE(handler->forced);
    handler->stop();
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 2000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    tap(start, Qt::Key_2);
    EXPECT_EQ(QApplication::focusWidget(), start->button(1)) << "the start window is usable right away";
}

// The program's end is a real quit of the application's loop: it is run here
// inside QApplication::exec(), which returns 0 when the program ends and 7
// when it does not.
TEST_F(StartWindow, CloseBoxAndEsciEndTheProgram) {
    struct Way {
        const char* name;
        std::function<void(frmInizio*)> leave;
    };
    const Way ways[] = {
        {"close box", [](frmInizio* start) { start->close(); }},
        {"3 then ENTER",
         [](frmInizio* start) {
             tap(start, Qt::Key_3);
             tap(start, Qt::Key_Return);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        restart();
        int aboutToQuit = 0;
        const auto connection =
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { ++aboutToQuit; });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        watchdog.start(5000);
        QTimer::singleShot(0, [&] { way.leave(start); });
        const int code = QApplication::exec();
        watchdog.stop();
        QObject::disconnect(connection);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(aboutToQuit, 1);
        EXPECT_FALSE(start->isVisible());
        EXPECT_FALSE(program->background()->isVisible());
    }
}

}  // namespace
}  // namespace melvora

// "Chi sei?" in a real window: a name chosen by the mouse, the keyboard,
// manual scanning, and by real X input with the machine's automatic
// scanning, dwell and a switch; the pages; what a screen reader is told; and
// the chosen pupil's own way in at work in the start window from then on.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/frmchisei.h"
#include "app/frminizio.h"
#include "app/frmsfondo.h"
#include "app/qtprogram.h"
#include "app/startlayout.h"
#include "platform/keywidget.h"
#include "platform/screenfit.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

bool hasFocus(QWidget* w, int ms = 15000) {
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == w; }, ms);
}

QString accessibleName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

const std::vector<std::string> classOfThree{"Anna", "Bruno", "Carla"};

class ChiSei : public ::testing::Test {
protected:
    std::vector<std::string> asked;  // whose choices the program asked for
    TeacherChoices pupils;           // the chosen pupil's choices (their profile's)
    std::unique_ptr<QtProgram> program;

    void TearDown() override {
        program.reset();
        xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    }
    FrmChiSei* begin(const TeacherChoices& machine, std::vector<std::string> names = classOfThree,
                     std::vector<TeacherChoices> profiles = {}) {
        xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        PupilQuestion question{std::move(names),
                               [this](const std::string& pupil) {
                                   asked.push_back(pupil);
                                   TeacherChoices c = pupils;
                                   c.pupil = pupil;
                                   return c;
                               },
                               std::move(profiles)};
        program = std::make_unique<QtProgram>(machine, std::move(question));
        EXPECT_EQ(program->startWindow(), nullptr) << "the start window before the pupil is known";
        program->start();
        FrmChiSei* w = program->pupilWindow();
        if (!w || !QTest::qWaitForWindowActive(w) || !hasFocus(w->key(0))) return nullptr;
        return w;
    }
    // The pupil was chosen: the start window is on the screen and "Chi sei?" gone.
    frmInizio* startWindow() {
        if (!QTest::qWaitFor([&] { return program->startWindow() != nullptr; }, 10000)) return nullptr;
        frmInizio* start = program->startWindow();
        if (!QTest::qWaitForWindowActive(start)) return nullptr;
        if (!QTest::qWaitFor([&] { return program->pupilWindow() == nullptr; }, 10000)) return nullptr;
        return start;
    }
};

TEST_F(ChiSei, ByTheMouseAndThePupilsScanningThenWorksTheStartWindow) {
    pupils.scanStepMs = 500;
    FrmChiSei* w = begin({});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Chi sei?"));
    EXPECT_EQ(accessibleName(w), QStringLiteral("Chi sei?"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(accessibleName(w->key(i)), QString::fromStdString(classOfThree[i]));
    EXPECT_FALSE(w->key(3)->isVisible()) << "a key with no name is not shown";
    EXPECT_FALSE(w->key(PupilPicker::moreKey)->isVisible()) << "one page needs no \"Altri nomi\"";
    EXPECT_FALSE(w->picker().view().automaticScanning);

    QTest::mouseClick(w->key(1), Qt::LeftButton);
    frmInizio* start = startWindow();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"Bruno"});
    EXPECT_EQ(program->choices().pupil, "Bruno");
    // Bruno's automatic scanning, not the machine's none, moves the start window's focus.
    EXPECT_TRUE(start->menu().view().automaticScanning);
    EXPECT_TRUE(hasFocus(start->button(1), 5000)) << "the start window's focus never stepped by itself";
}

TEST_F(ChiSei, ByTheKeyboardADigitChoosesAndEnterConfirms) {
    FrmChiSei* w = begin({});
    ASSERT_NE(w, nullptr);
    tap(w, Qt::Key_3);
    EXPECT_TRUE(hasFocus(w->key(2), 2000));
    EXPECT_TRUE(asked.empty()) << "a digit only chooses the key";
    EXPECT_TRUE(w->key(2)->lookFocused());
    tap(w, Qt::Key_Return);
    ASSERT_NE(startWindow(), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"Carla"});
}

TEST_F(ChiSei, ByManualScanningSpaceMovesAndEnterConfirms) {
    std::vector<std::string> names;
    for (const char* n :
         {"Anna", "Bruno", "Carla", "Dario", "Elena", "Fabio", "Giulia", "Ivo", "Luca", "Marta"})
        names.emplace_back(n);
    FrmChiSei* w = begin({}, names);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->key(PupilPicker::moreKey)->isVisible());
    for (int i = 1; i <= 8; ++i) {
        tap(w, Qt::Key_Space);
        QWidget* expected = w->key(i == 8 ? PupilPicker::moreKey : i);
        ASSERT_TRUE(hasFocus(expected, 2000)) << "SPACE number " << i;
    }
    tap(w, Qt::Key_Return);  // "Altri nomi": the second page, Luca and Marta
    EXPECT_EQ(w->key(0)->caption(), QStringLiteral("Luca"));
    EXPECT_EQ(accessibleName(w->key(1)), QStringLiteral("Marta"));
    EXPECT_FALSE(w->key(2)->isVisible());
    EXPECT_EQ(w->controls().label("lblPagina")->text(), QStringLiteral("pagina 2 di 2"));
    tap(w, Qt::Key_Space);
    tap(w, Qt::Key_Space);
    ASSERT_TRUE(hasFocus(w->key(1), 2000));
    tap(w, Qt::Key_Return);
    ASSERT_NE(startWindow(), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"Marta"});
}

// The machine's own ways in, by real X input, as a pupil's device sends it.
TEST_F(ChiSei, ByTheMachinesAutomaticScanningAndItsSwitch) {
    TeacherChoices machine;
    machine.scanStepMs = 1500;
    machine.switches = {"F7"};
    FrmChiSei* w = begin(machine);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(hasFocus(w->key(1))) << "the focus never stepped by itself";
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("F7")}));
    ASSERT_NE(startWindow(), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"Bruno"});
}

// Two switches, by real X input: the move switch steps, the press switch chooses.
TEST_F(ChiSei, ByTwoSwitchesMoveThenPress) {
    TeacherChoices machine;
    machine.switches = {"F7", "F8"};
    FrmChiSei* w = begin(machine);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("F7")}));
    ASSERT_TRUE(hasFocus(w->key(1), 5000)) << "the move switch did not step";
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("F8")}));
    ASSERT_NE(startWindow(), nullptr) << "the press switch chose no name";
    EXPECT_EQ(asked, std::vector<std::string>{"Bruno"});
}

// The class's ways in, from its pupils' profiles: Bruno scans with F9, so
// "Chi sei?" scans though the machine does not; the machine's two switches,
// nobody's, are gone.
TEST_F(ChiSei, ByTheWaysInOfTheClassNotTheMachines) {
    TeacherChoices machine;
    machine.switches = {"F7", "F8"};
    TeacherChoices bruno;
    bruno.scanStepMs = 1500;
    bruno.switches = {"F9"};
    FrmChiSei* w = begin(machine, classOfThree, {TeacherChoices{}, bruno, TeacherChoices{}});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->picker().view().automaticScanning);
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("F7")}));
    ASSERT_TRUE(hasFocus(w->key(1))) << "the focus never stepped by itself";
    EXPECT_TRUE(asked.empty()) << "the machine's move switch, nobody's, acted";
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("F9")}));
    ASSERT_NE(startWindow(), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"Bruno"});
}

TEST_F(ChiSei, ByTheMachinesAutomaticScanningAndSpace) {
    TeacherChoices machine;
    machine.scanStepMs = 1500;
    FrmChiSei* w = begin(machine);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(hasFocus(w->key(2)));
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("space")}));
    ASSERT_NE(startWindow(), nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"Carla"});
}

// The machine's dwell chooses the name; the pupil's own dwell then opens an
// exercise from the start window.
TEST_F(ChiSei, ByTheMachinesDwellThenThePupilsDwell) {
    TeacherChoices machine;
    machine.dwellMs = 500;
    pupils.dwellMs = 500;
    FrmChiSei* w = begin(machine);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(pointTo(w->key(2)));
    frmInizio* start = startWindow();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"Carla"});
    ASSERT_TRUE(pointTo(start->button(1)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }, 15000))
        << "resting on the start window's second button opened nothing";
    // The pointer leaves before the exercise window closes, as a pupil's would.
    QtExerciseWindow* exercise = program->exerciseWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(exercise));
    xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    exercise->close();
    EXPECT_TRUE(QTest::qWaitForWindowActive(start));
}

// The machine's ways in are the machine's: a pupil with none of their own has none.
TEST_F(ChiSei, ThePupilsChoicesReplaceTheMachines) {
    TeacherChoices machine;
    machine.dwellMs = 500;
    FrmChiSei* w = begin(machine);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->key(0), Qt::LeftButton);
    frmInizio* start = startWindow();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(program->choices().dwellMs, 0);
    EXPECT_FALSE(start->menu().view().automaticScanning);
}

// Counts the key presses the program's windows receive, auto-repeated ones included.
class PressCounter : public QObject {
public:
    PressCounter() { qApp->installEventFilter(this); }
    ~PressCounter() override { qApp->removeEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWindowType()) ++presses;
        return false;
    }
};

// ENTER held on a name: the start window comes once it is let go, so that
// its repeats, flagged as such or not, never press the start window's
// first button.
TEST_F(ChiSei, TheEnterThatChoseANameOpensNothingInTheStartWindow) {
    FrmChiSei* w = begin({});
    ASSERT_NE(w, nullptr);
    PressCounter counter;
    ASSERT_TRUE(xdo({QStringLiteral("keydown"), QStringLiteral("Return")}));
    const bool repeated = QTest::qWaitFor([&] { return counter.presses >= 4; }, 5000);
    const bool early = program->startWindow() != nullptr;
    ASSERT_TRUE(xdo({QStringLiteral("keyup"), QStringLiteral("Return")}));
    ASSERT_TRUE(repeated) << "the keyboard's auto-repeat never came";
    EXPECT_FALSE(early) << "the start window came while ENTER was still held";
    frmInizio* start = startWindow();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(program->exerciseWindow(), nullptr) << "a held ENTER opened an exercise";
    EXPECT_EQ(asked, std::vector<std::string>{"Anna"});
    // The keys work the start window as always.
    tap(start, Qt::Key_3);
    EXPECT_TRUE(hasFocus(start->button(2), 2000));
}

// Qt draws at the machine's scale from the start; a pupil's larger one
// lays their windows out that much larger, as far as the screen has room.
TEST_F(ChiSei, ThePupilsScale) {
    pupils.scalePercent = 150;
    FrmChiSei* w = begin({});
    ASSERT_NE(w, nullptr);
    const double machineZoom = fitZoom(startlayout::window, 0).factor;
    QTest::mouseClick(w->key(0), Qt::LeftButton);
    frmInizio* start = startWindow();
    // Later windows of this test run have the machine's scale again.
    struct Back {
        ~Back() { takePupilsScale(150, 100); }
    } back;
    ASSERT_NE(start, nullptr);
    const double zoom = start->controls().zoom().factor;
    const QRect screen = start->screen()->availableGeometry(), frame = start->frameGeometry();
    const bool fills = frame.height() >= screen.height() * 0.95 || frame.width() >= screen.width() * 0.95;
    EXPECT_TRUE(zoom >= machineZoom * 1.45 || (fills && zoom >= machineZoom * 0.999))
        << "zoom " << zoom << " at the machine's scale " << machineZoom;
    EXPECT_TRUE(screen.contains(frame)) << "the window reaches beyond the screen";
}

TEST_F(ChiSei, ClosingItEndsTheProgram) {
    FrmChiSei* w = begin({});
    ASSERT_NE(w, nullptr);
    w->close();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(program->startWindow(), nullptr);
    EXPECT_FALSE(program->background()->isVisible());
}

}  // namespace
}  // namespace melvora

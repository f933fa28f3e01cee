// The teacher's record in a real window: a short lesson by mouse and by
// keyboard kept line by line and then reported, and a folder that cannot be
// written told once in the start window's bottom bar while the pupil works on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise2/frmoperativo2.h"
#include "platform/keywidget.h"
#include "record/qtreport.h"
#include "record/recordreport.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

namespace fs = std::filesystem;
using Kind = RecordEvent::Kind;
using K = Exercise2::Key;

// Each test gets its own temporary folder and picks where under it the record goes: `open` starts
// a program that writes there and brings up exercise 2, `click` and `tapKey` work the window
// through Qt events, and `kept` reads the record back from disk, so what is checked is what
// reached the files.
class RecordWindow : public ::testing::Test {
protected:
    fs::path base;
    std::unique_ptr<QtProgram> program;
    // Set by `open` and not refreshed afterwards: once a test has closed the exercise, it must not
    // be used, even if another exercise window is opened.
    frmOperativo2* w = nullptr;

    void SetUp() override {
        // `mkdtemp` writes the name it chose over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char name[] = "/tmp/melvora-recordwin-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        base = name;
    }
    void TearDown() override {
        // The program goes first, so that nothing is still writing to the record when its folder
        // is deleted.
        program.reset();
        fs::remove_all(base);
    }
    void open(const fs::path& folder) {
        TeacherChoices choices;
        choices.recordFolder = folder.string();
        choices.pupil = "Anna Rossi";
        program = std::make_unique<QtProgram>(choices);
        w = openExercise<frmOperativo2>(*program, 2, K::PartiPiu);
        ASSERT_NE(w, nullptr);
    }
    void click(int key, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::mouseClick(w->keyWidget(key), Qt::LeftButton);
    }
    void tapKey(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) tap(w, key);
    }
    std::string shown(const char* label) const { return w->controls().label(label)->text().toStdString(); }
    record::FolderContents kept(const fs::path& folder) const { return record::readFolder(folder.string()); }
};

TEST_F(RecordWindow, ShortLessonRecordedThenReported) {
    const fs::path folder = base / "registro";
    open(folder);
    // Read now, because the N key further down replaces the question and these two are compared
    // with the record at the end.
    const int n = w->exercise().numeratoreDato();
    const int d = w->exercise().denominatoreDato();

    // By mouse: one coloured part and no parts is wrong; no help, then the
    // right picture.
    click(K::ColoratePiu);
    click(K::Verifica);
    ASSERT_EQ(shown("lblEsito"), "Errato");
    QTest::mouseClick(w->helpWidget(1), Qt::LeftButton);
    // The figure starts as one whole part, so d parts take d - 1 presses: three for 3/4. The
    // colouring then takes all n presses, because the part coloured in the wrong try no longer
    // counts after the NO.
    click(K::PartiPiu, d - 1);
    click(K::ColoratePiu, n);
    click(K::Verifica);
    ASSERT_EQ(shown("lblEsito"), "Esatto");
    // On the screen, so in the file already.
    {
        const auto now = kept(folder);
        ASSERT_FALSE(now.records.empty());
        EXPECT_EQ(now.records.back().event.kind, Kind::Check);
        EXPECT_TRUE(now.records.back().event.right);
    }

    // By keyboard: the next fraction, a wrong try, help taken, and out.
    tapKey(Qt::Key_N);
    // Taken after N has brought the new question and before the window closes.
    const std::string second = std::to_string(w->exercise().numeratoreDato()) + "/" +
                               std::to_string(w->exercise().denominatoreDato());
    tapKey(Qt::Key_1);
    tapKey(Qt::Key_Return);
    tapKey(Qt::Key_V);
    tapKey(Qt::Key_Return);
    ASSERT_EQ(shown("lblEsito"), "Errato");
    tapKey(Qt::Key_S);
    tapKey(Qt::Key_E);
    tapKey(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() == nullptr; }, 5000));

    const auto c = kept(folder);
    EXPECT_TRUE(c.problems.empty());
    std::vector<Kind> kinds;
    for (const auto& r : c.records) kinds.push_back(r.event.kind);
    // One record for each check and each answer to the help offer, between the opening and the
    // closing; asking for a new fraction leaves none of its own.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Opened, Kind::Check, Kind::Help, Kind::Check, Kind::Check,
                                        Kind::Help, Kind::Closed}));
    // Stops the test here on a wrong count, since the lines below index up to 5.
    ASSERT_EQ(c.records.size(), 7u);
    EXPECT_EQ(c.records[1].event.ways, ways::mouse);
    EXPECT_EQ(c.records[3].event.answer, std::to_string(n) + "/" + std::to_string(d));
    EXPECT_EQ(c.records[4].event.asked, second);
    EXPECT_EQ(c.records[4].event.ways, ways::keyboard);
    // 1, Return, V and Return; the N that brought the question is not counted.
    EXPECT_EQ(c.records[4].event.presses, 4);
    EXPECT_TRUE(c.records[5].event.helpTaken);
    for (const auto& r : c.records) {
        EXPECT_EQ(r.pupil, "Anna Rossi");
        EXPECT_EQ(r.session, c.records[0].session);
    }

    const auto reports = record::reportsOf(c.records, {});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].days, 1);
    // Two fractions and three checks. The first came right on its second try, after the help was
    // refused, and counts as `rightWithHelp`; the second ended with the help taken and counts as
    // `shown`.
    EXPECT_EQ(reports[0].total.questions, 2);
    EXPECT_EQ(reports[0].total.answers, 3);
    EXPECT_EQ(reports[0].total.rightWithHelp, 1);
    EXPECT_EQ(reports[0].total.shown, 1);
    const fs::path pdf = base / "resoconto.pdf";
    ASSERT_TRUE(record::writePdf(pdf.string(), reports, {}, 0));
    std::ifstream in(pdf, std::ios::binary);
    // Filled with zeros, so a file that is missing or too short fails the comparison.
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_GT(fs::file_size(pdf), 2000u);
}

TEST_F(RecordWindow, UnwritableFolderToldOnceInTheBottomBar) {
    // No folder can be made beneath a regular file, whatever the user's rights; a read-only folder
    // would not stop root.
    const fs::path blocker = base / "blocker";
    { std::ofstream(blocker) << "a file where the folder should be"; }
    open(blocker / "registro");
    QLabel* bar = program->startWindow()->controls().label("Label3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->text().isEmpty(); }, 5000)) << "the problem is told";
    const QString told = bar->text();
    EXPECT_TRUE(told.contains(QStringLiteral("Registro"))) << told.toStdString();

    // The pupil works on as ever, and the bar keeps the one message.
    click(K::ColoratePiu);
    click(K::Verifica);
    EXPECT_EQ(shown("lblEsito"), "Errato");
    QTest::mouseClick(w->helpWidget(0), Qt::LeftButton);
    EXPECT_TRUE(w->keyWidget(K::Nuova)->isEnabled());
    tap(w, Qt::Key_E);
    tap(w, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() == nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(program->startWindow()));
    // The same text after a check, a help answer and a closing: no later failed write added to it
    // or replaced it.
    EXPECT_EQ(bar->text(), told);
    EXPECT_TRUE(bar->isVisible());

    // Once the folder can be made, what waited is written, in order.
    fs::remove(blocker);
    program->openExercise(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(blocker / "registro"); }, 5000));
    // Ends the program before reading, with the exercise still open, which is why the list below
    // finishes on Opened with no second Closed.
    program.reset();
    const auto c = kept(blocker / "registro");
    std::vector<Kind> kinds;
    for (const auto& r : c.records) kinds.push_back(r.event.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Opened, Kind::Check, Kind::Help, Kind::Closed, Kind::Opened}));
}

}  // namespace
}  // namespace melvora

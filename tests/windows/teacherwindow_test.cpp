// The teacher's window, worked by keys as a teacher works it: two pupils
// added, a way in set for each and saved in their profiles, a value refused
// in the table's words, a try that opens the real program as the pupil meets
// it and comes back, the pupil's launchers written; the class asked for when
// none is given; a pupil removed only once the teacher says so; every control
// named and reached by Tab.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/frminizio.h"
#include "app/frminsegnante.h"
#include "app/lastclass.h"
#include "app/launcherentry.h"
#include "app/profiles.h"
#include "record/recordnames.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
}

class TeacherWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        classFolder = dir.path() + QStringLiteral("/classe 3B");
        ASSERT_TRUE(QDir().mkpath(classFolder));
        ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Scrivania")));
        // The program beside the tests' folder in the build.
        program = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../melvora"));
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    }
    void open(const QString& folder, std::string classMemory = {}) {
        FrmInsegnante::Places places{program, QStringLiteral("melvora"),
                                     dir.path() + QStringLiteral("/applications"),
                                     dir.path() + QStringLiteral("/Scrivania")};
        window = std::make_unique<FrmInsegnante>(
            std::make_unique<TeacherDesk>(std::vector<settings::SettingsFile>{}, settings::Places{},
                                          folder.toStdString()),
            places, std::move(classMemory));
        window->present();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override { window.reset(); }

    template <class W>
    W* named(const char* name) {
        return window->findChild<W*>(QString::fromLatin1(name));
    }
    // The visible editor of a choice, by the name a screen reader reads.
    QWidget* editorOf(const QString& label) {
        for (QWidget* w : window->findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) && w->isVisible() &&
                w->accessibleName() == label)
                return w;
        return nullptr;
    }
    // A mnemonic, pressed on the real keyboard.
    static void alt(char letter) {
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("key"), QStringLiteral("alt+") + QChar(letter)});
    }
    // Reaches a choice's field by its label's Alt letter, types a value and
    // (`enter`) leaves it with ENTER.
    void typeInto(const QString& label, const QString& text, bool enter = true) {
        auto* edit = qobject_cast<QLineEdit*>(editorOf(label));
        ASSERT_NE(edit, nullptr) << label.toStdString();
        QLabel* caption = nullptr;
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->buddy() == edit) caption = l;
        ASSERT_NE(caption, nullptr) << label.toStdString();
        const qsizetype amp = caption->text().indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << caption->text().toStdString();
        QString plain = caption->text();
        EXPECT_EQ(plain.remove(QLatin1Char('&')), label);
        alt(caption->text()[amp + 1].toLower().toLatin1());
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 2000)) << caption->text().toStdString();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        if (enter) {
            QTest::keyClick(edit, Qt::Key_Return);
            settled(*window);
        }
    }
    // Until the disk has answered every save asked.
    static void settled(const FrmInsegnante& w) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.saving(); }, 8000));
    }
    // Adds a pupil through the add button's mnemonic and the name box.
    void addPupil(const QString& name) {
        auto typed = whenModal([name](QWidget* box) {
            auto* edit = box->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            QTest::keyClicks(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        alt('g');
        ASSERT_TRUE(QTest::qWaitFor([&] { return typed->seen && !QApplication::activeModalWidget(); }, 8000));
        EXPECT_FALSE(typed->forced);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settled(*window);
    }
    QString message() { return named<QLabel>("lblMessaggio")->text(); }
    QString profileOf(const char* pupil) {
        return fileText(qs(profiles::pathOf(classFolder.toStdString(), pupil)));
    }

    QTemporaryDir dir;
    QString classFolder;
    QString program;
    std::unique_ptr<FrmInsegnante> window;
};

TEST_F(TeacherWindow, TwoProfilesMadeTriedAndGivenTheirLaunchers) {
    open(classFolder);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("MELVORA \u2013 Insegnante"));
    EXPECT_TRUE(named<QLabel>("lblClasse")->text().contains(classFolder));

    addPupil(QStringLiteral("Anna Rossi"));
    typeInto(QStringLiteral("Scansione automatica"), QStringLiteral("1"));
    EXPECT_TRUE(message().startsWith(QStringLiteral("Salvato"))) << message().toStdString();
    addPupil(QStringLiteral("Luca Bianchi"));
    typeInto(QStringLiteral("Sosta"), QStringLiteral("1,5"));

    EXPECT_EQ(named<QListWidget>("lstAlunni")->count(), 2);
    EXPECT_EQ(profileOf("Anna Rossi"), QStringLiteral("[General]\nscansione-automatica=1\n"));
    EXPECT_EQ(profileOf("Luca Bianchi"), QStringLiteral("[General]\nsosta=1,5\n"));

    // A value out of range: the table's own words, and nothing saved.
    typeInto(QStringLiteral("Sosta"), QStringLiteral("9"));
    TeacherChoices scratch;
    const QString refused = qs(settings::takeValue(*settings::findChoice("sosta"), "9", scratch, {}));
    EXPECT_EQ(message(), refused);
    EXPECT_EQ(qobject_cast<QLineEdit*>(editorOf(QStringLiteral("Sosta")))->text(), QStringLiteral("9"));
    EXPECT_EQ(profileOf("Luca Bianchi"), QStringLiteral("[General]\nsosta=1,5\n"));
    typeInto(QStringLiteral("Sosta"), QStringLiteral("2"));
    EXPECT_FALSE(message().contains(QStringLiteral("non va bene")));

    // Luca's origin reads "from the pupil's profile".
    bool shown = false;
    for (QLabel* l : window->findChildren<QLabel*>())
        shown = shown || (l->isVisible() && l->text() == QStringLiteral("dal profilo dell'alunno"));
    EXPECT_TRUE(shown);

    // The try: the real program, with Luca's dwell, and no record. The
    // dwell typed last, with no ENTER, is taken first.
    typeInto(QStringLiteral("Sosta"), QStringLiteral("1,5"), false);
    auto* prova = named<QPushButton>("cmdProva");
    ASSERT_TRUE(prova->isEnabled());
    // The pointer out of the program's way: left over the place where its
    // start window's keys come up, Luca's dwell would press one of them
    // whenever the keys below took longer than the dwell to come (under load).
    ASSERT_TRUE(parkPointer());
    alt('p');
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->trial() && window->trial()->processId() > 0; }, 5000))
        << message().toStdString();
    EXPECT_FALSE(prova->isEnabled());
    const QString pid = QString::number(window->trial()->processId());
    const QString cmdline = fileText(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
    EXPECT_TRUE(cmdline.contains(QStringLiteral("--sosta=1,5"))) << cmdline.toStdString();
    EXPECT_TRUE(cmdline.contains(QStringLiteral("--registro=no"))) << cmdline.toStdString();
    settled(*window);  // the value taken first is on its way to the disk
    EXPECT_EQ(profileOf("Luca Bianchi"), QStringLiteral("[General]\nsosta=1,5\n"));
    // Its start window, then the pupil's way out: 3 and ENTER.
    QString found;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QProcess search;
            search.start(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                          pid, QStringLiteral("--name"), QStringLiteral("FRAZIONI")});
            search.waitForFinished(3000);
            found = QString::fromLatin1(search.readAllStandardOutput()).trimmed();
            return !found.isEmpty();
        },
        15000));
    // The keys go to the program once one of its windows has them, as the
    // pupil's would.
    const auto programHasTheKeys = [&] {
        QProcess p;
        p.start(QStringLiteral("xdotool"),
                {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowpid")});
        p.waitForFinished(3000);
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed() == pid;
    };
    ASSERT_TRUE(QTest::qWaitFor(programHasTheKeys, 10000));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("3")});
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->trial(); }, 15000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The real keys below go where the X server's focus is: with no window
    // manager it can stay with the closed trial's window a while after Qt
    // counts this one active, so the window takes it back before they come.
    const QString ours = QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QProcess p;
            p.start(QStringLiteral("xdotool"),
                    {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowpid")});
            p.waitForFinished(3000);
            if (QString::fromLatin1(p.readAllStandardOutput()).trimmed() == ours) return true;
            window->activateWindow();
            return false;
        },
        10000))
        << "the teacher's window never had the keys back";
    EXPECT_TRUE(message().startsWith(QStringLiteral("Prova finita"))) << message().toStdString();
    EXPECT_TRUE(prova->isEnabled());

    // Anna's launchers, in the menu's folder and on the desktop.
    named<QListWidget>("lstAlunni")->setFocus();
    QTest::keyClick(named<QListWidget>("lstAlunni"), Qt::Key_Home);
    ASSERT_EQ(window->desk().view().heading, "Le scelte di Anna Rossi");
    alt('i');
    ASSERT_TRUE(QTest::qWaitFor([&] { return message().startsWith(QStringLiteral("Ho creato")); }, 5000))
        << message().toStdString();
    const QString file = qs(launcher::fileNameOf("Anna Rossi"));
    const QString menu = dir.path() + QStringLiteral("/applications/") + file;
    const QString desktop = dir.path() + QStringLiteral("/Scrivania/") + file;
    EXPECT_TRUE(message().contains(QStringLiteral("MELVORA \u2013 Anna Rossi"))) << message().toStdString();
    for (const QString& path : {menu, desktop}) {
        const QString text = fileText(path);
        EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"") + program + QStringLiteral("\" \"--registro=") +
                                  classFolder + QStringLiteral("\" \"--alunno=Anna Rossi\"\n")))
            << text.toStdString();
        EXPECT_EQ(QProcess::execute(QStringLiteral("desktop-file-validate"), {path}), 0)
            << path.toStdString();
    }
    EXPECT_TRUE(QFileInfo(desktop).isExecutable());
}

TEST_F(TeacherWindow, WithNoClassItAsksForOneAndKeepsIt) {
    const std::string memory = (dir.path() + QStringLiteral("/config/melvora/insegnante.conf")).toStdString();
    open(QString(), memory);
    EXPECT_EQ(named<QLabel>("lblClasse")->text(), qs(std::string(TeacherDesk::noClassText)));
    EXPECT_FALSE(named<QPushButton>("cmdAggiungi")->isEnabled());
    EXPECT_FALSE(named<QPushButton>("cmdProva")->isEnabled());
    const QString folder = classFolder;
    auto chosen = whenModal([folder](QWidget* box) {
        auto* chooser = qobject_cast<QFileDialog*>(box);
        ASSERT_NE(chooser, nullptr);
        chooser->setDirectory(folder);
        static_cast<QDialog*>(chooser)->accept();
    });
    alt('c');
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen->seen && !QApplication::activeModalWidget(); }, 8000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(named<QLabel>("lblClasse")->text().contains(classFolder))
        << named<QLabel>("lblClasse")->text().toStdString() << " / " << classFolder.toStdString();
    EXPECT_TRUE(named<QPushButton>("cmdAggiungi")->isEnabled());
    EXPECT_EQ(lastclass::read(memory), classFolder.toStdString());
}

TEST_F(TeacherWindow, ARemovalIsAskedFirstAndEveryControlIsNamedAndReached) {
    open(classFolder);
    addPupil(QStringLiteral("Anna Rossi"));
    // Each control a screen reader reads has a name, and Tab reaches it.
    QList<QWidget*> chain;
    for (QWidget* w = named<QPushButton>("cmdClasse"); w && !chain.contains(w); w = w->nextInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) chain << w;
    const auto at = [&](QWidget* w) { return chain.indexOf(w); };
    EXPECT_LT(at(named<QPushButton>("cmdClasse")), at(named<QListWidget>("lstAlunni")));
    EXPECT_LT(at(named<QListWidget>("lstAlunni")), at(named<QPushButton>("cmdAggiungi")));
    EXPECT_LT(at(named<QPushButton>("cmdRimuovi")), at(editorOf(QStringLiteral("Scansione automatica"))));
    EXPECT_LT(at(editorOf(QStringLiteral("Scansione automatica"))), at(editorOf(QStringLiteral("Sosta"))));
    EXPECT_LT(at(editorOf(QStringLiteral("Sosta"))), at(named<QPushButton>("cmdProva")));
    EXPECT_LT(at(named<QPushButton>("cmdProva")), at(named<QPushButton>("cmdChiudi")));
    for (QWidget* w : chain) {
        const auto* button = qobject_cast<QAbstractButton*>(w);
        const QString name = button ? button->text() : w->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }

    // "Annulla" keeps the pupil; "Togli" removes.
    for (const char* answer : {"&Annulla", "&Togli"}) {
        auto asked = whenModal([answer](QWidget* box) {
            auto* question = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(question, nullptr);
            EXPECT_TRUE(question->text().contains(QStringLiteral("Anna Rossi")));
            for (QAbstractButton* b : question->buttons())
                if (b->text() == QString::fromUtf8(answer)) b->click();
        });
        alt('t');
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked->seen && !QApplication::activeModalWidget(); }, 8000));
        EXPECT_FALSE(asked->forced);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settled(*window);
        const bool kept = std::string(answer) == "&Annulla";
        EXPECT_EQ(named<QListWidget>("lstAlunni")->count(), kept ? 1 : 0) << answer;
        EXPECT_EQ(profileOf("Anna Rossi") != QStringLiteral("<none>"), kept) << answer;
    }
}

// After "Togli dalla classe" nobody is chosen by the list itself, coming
// back into focus after the question, and the removal is what is said.
TEST_F(TeacherWindow, AfterARemovalNobodyIsChosenAndTheRemovalIsSaid) {
    open(classFolder);
    addPupil(QStringLiteral("Anna Rossi"));
    addPupil(QStringLiteral("Bruno Verdi"));
    auto* list = named<QListWidget>("lstAlunni");
    alt('l');
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, 2000));
    ASSERT_EQ(window->desk().view().heading, "Le scelte di Bruno Verdi");
    auto asked = whenModal([](QWidget* box) {
        for (QAbstractButton* b : qobject_cast<QMessageBox*>(box)->buttons())
            if (b->text() == QStringLiteral("&Togli")) b->click();
    });
    alt('t');
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked->seen && !QApplication::activeModalWidget(); }, 8000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The keys come back to the window, and whatever they set off is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isAncestorOf(QApplication::focusWidget()); }, 2000));
    settled(*window);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->count(), 1);
    EXPECT_FALSE(window->desk().view().selected.has_value());
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(message().toStdString(), "Bruno Verdi non \u00e8 pi\u00f9 nella classe.");
    // The teacher chooses the next pupil as ever, even the row only marked.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(window->desk().view().heading, "Le scelte di Anna Rossi");
}

// On the small screens of a school's netbooks (1024×600, 800×600) the
// window opens whole: no control below the screen or past its edge.
TEST_F(TeacherWindow, EveryControlOnTheScreenItOpensOn) {
    ASSERT_TRUE(QDir().mkpath(classFolder + QStringLiteral("/alunni")));
    QFile profile(qs(profiles::pathOf(classFolder.toStdString(), "Anna Rossi")));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write("[General]\n");
    profile.close();
    open(classFolder);
    named<QListWidget>("lstAlunni")->setCurrentRow(0);
    ASSERT_EQ(window->desk().view().heading, "Le scelte di Anna Rossi");
    const QRect screen = window->screen()->geometry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.contains(window->frameGeometry()); }, 3000))
        << "the window " << window->frameGeometry().width() << "x" << window->frameGeometry().height() << "+"
        << window->frameGeometry().x() << "+" << window->frameGeometry().y() << " on " << screen.width()
        << "x" << screen.height();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QListWidget*>(w) ||
                             w->objectName() == QStringLiteral("lblMessaggio") ||
                             w->objectName() == QStringLiteral("lblClasse");
        if (!control || !w->isVisible() || window->findChild<QScrollArea*>()->isAncestorOf(w)) continue;
        const QRect at(w->mapToGlobal(QPoint(0, 0)), w->size());
        EXPECT_TRUE(screen.contains(at)) << w->objectName().toStdString() << " at " << at.x() << "," << at.y()
                                         << " " << at.width() << "x" << at.height();
    }
    // The choices are reached within the window, by its scroll bar.
    EXPECT_TRUE(editorOf(QStringLiteral("Scansione automatica")) != nullptr);
}

// A value typed and not yet left is the teacher's: "Crea l'icona", pressed
// by its Alt letter (the focus stays in the field), saves it first, as
// written: 1,05 s stays 1,05 on an Italian desktop.
TEST_F(TeacherWindow, AValueTypedAndNotLeftIsSavedBeforeTheLauncher) {
    open(classFolder);
    addPupil(QStringLiteral("Anna Rossi"));
    typeInto(QStringLiteral("Sosta"), QStringLiteral("1,05"), false);
    alt('i');
    ASSERT_TRUE(QTest::qWaitFor([&] { return message().startsWith(QStringLiteral("Ho creato")); }, 5000))
        << message().toStdString();
    EXPECT_EQ(profileOf("Anna Rossi"), QStringLiteral("[General]\nsosta=1,05\n"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(editorOf(QStringLiteral("Sosta")))->text(), QStringLiteral("1,05"));
}

// Every sì/no box shows the value the pupil has, whichever it is.
TEST_F(TeacherWindow, EveryYesNoBoxShowsItsValue) {
    ASSERT_TRUE(QDir().mkpath(classFolder + QStringLiteral("/alunni")));
    for (const char* value : {"s\u00ec", "no"}) {
        SCOPED_TRACE(value);
        QString text = QStringLiteral("[General]\n");
        for (const settings::Choice& row : settings::choiceRows())
            if (row.isYesNo())
                text += qs(std::string(row.key)) + QLatin1Char('=') + QString::fromUtf8(value) +
                        QLatin1Char('\n');
        QFile profile(qs(profiles::pathOf(classFolder.toStdString(), "Anna Rossi")));
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
        profile.write(text.toUtf8());
        profile.close();
        open(classFolder);
        named<QListWidget>("lstAlunni")->setCurrentRow(0);
        int boxes = 0;
        for (const DeskRow& row : window->desk().view().rows) {
            if (!row.yesNo) continue;
            ++boxes;
            EXPECT_EQ(row.value, value) << row.key;
            auto* box = qobject_cast<QComboBox*>(editorOf(qs(row.label)));
            ASSERT_NE(box, nullptr) << row.key;
            EXPECT_EQ(box->currentText().toStdString(), value) << row.key;
        }
        EXPECT_GE(boxes, 4);
        window.reset();
    }
}

// Two teachers' windows on one pupil: each saves only the choice it changed,
// so both changes stay, and each window shows the other's once it looks
// again; neither says "Salvato" of a value the other undid.
TEST_F(TeacherWindow, TwoWindowsOnOnePupilKeepEachOthersChanges) {
    ASSERT_TRUE(QDir().mkpath(classFolder + QStringLiteral("/alunni")));
    QFile profile(qs(profiles::pathOf(classFolder.toStdString(), "Anna Rossi")));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write("[General]\n");
    profile.close();
    open(classFolder);
    auto first = std::move(window);
    open(classFolder);
    auto second = std::move(window);
    const auto edit = [](FrmInsegnante& w, const QString& label) {
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            if (e->accessibleName() == label) return e;
        return static_cast<QLineEdit*>(nullptr);
    };
    for (FrmInsegnante* w : {first.get(), second.get()}) w->findChild<QListWidget*>()->setCurrentRow(0);
    // The first sets the scanning, the second, opened before, the dwell.
    QLineEdit* scan = edit(*first, QStringLiteral("Scansione automatica"));
    QLineEdit* dwell = edit(*second, QStringLiteral("Sosta"));
    ASSERT_TRUE(scan && dwell);
    scan->setFocus();
    scan->selectAll();
    QTest::keyClicks(scan, QStringLiteral("2"));
    QTest::keyClick(scan, Qt::Key_Return);
    settled(*first);
    dwell->setFocus();
    dwell->selectAll();
    QTest::keyClicks(dwell, QStringLiteral("1,5"));
    QTest::keyClick(dwell, Qt::Key_Return);
    settled(*second);
    EXPECT_EQ(profileOf("Anna Rossi").toStdString(), "[General]\nscansione-automatica=2\nsosta=1,5\n");
    const QString said = second->findChild<QLabel*>(QStringLiteral("lblMessaggio"))->text();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Salvato: Sosta 1,5"))) << said.toStdString();
    // The second window saw the first's scanning when it saved; the first
    // sees the second's dwell once it is the teacher's window again.
    EXPECT_EQ(edit(*second, QStringLiteral("Scansione automatica"))->text().toStdString(), "2");
    first->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return edit(*first, QStringLiteral("Sosta"))->text() == QStringLiteral("1,5"); }, 5000))
        << edit(*first, QStringLiteral("Sosta"))->text().toStdString();
    const QString told = first->findChild<QLabel*>(QStringLiteral("lblMessaggio"))->text();
    EXPECT_TRUE(told.contains(QStringLiteral("un'altra finestra"))) << told.toStdString();
}

// "Togli dalla classe" with "Cancella anche le sue risposte" ticked, by the
// keyboard (its Alt letter, then Togli's) and by the mouse: the pupil's
// answers, her copy waiting here and her launchers go with the profile, the
// window says how many files, and nothing of her is left anywhere; the box
// is unticked at first, and another pupil keeps everything.
TEST_F(TeacherWindow, ARemovalCanEraseThePupilsAnswersByKeysAndByMouse) {
    const QString data = dir.path() + QStringLiteral("/dati");
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.toUtf8());
    open(classFolder);
    const std::string waiting = record::waitingFolderOf(record::waitingFolder(), classFolder.toStdString());
    qputenv("XDG_DATA_HOME", before);
    ASSERT_TRUE(QDir().mkpath(qs(waiting)));
    const auto write = [](const std::string& path, const char* text) {
        QFile f(qs(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path;
        f.write(text);
    };
    auto* list = named<QListWidget>("lstAlunni");
    for (const char* pupil : {"Carla Neri", "Anna Rossi", "Bruno Verdi"}) {
        SCOPED_TRACE(pupil);
        addPupil(QString::fromUtf8(pupil));
        ASSERT_EQ(window->desk().view().heading, std::string("Le scelte di ") + pupil)
            << message().toStdString();
        const std::string line = std::string("una risposta di ") + pupil + "\n";
        write(classFolder.toStdString() + "/" + record::fileName(pupil, "aula-3", "2025-26"), line.c_str());
        write(waiting + "/" + record::fileName(pupil, "aula-3"), line.c_str());
        alt('i');
        ASSERT_TRUE(QTest::qWaitFor([&] { return message().startsWith(QStringLiteral("Ho creato")); }, 5000))
            << message().toStdString();
    }
    const auto anywhere = [&](const QString& part) {
        for (const QString& root : {classFolder, data, dir.path() + QStringLiteral("/applications"),
                                    dir.path() + QStringLiteral("/Scrivania")}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (path.mid(root.size()).contains(part) || fileText(path).contains(part)) return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(anywhere(QStringLiteral("Anna")) && anywhere(QStringLiteral("Bruno")));

    // By the keys: Alt+C ticks the box, Alt+T removes.
    list->setCurrentRow(0);
    ASSERT_EQ(window->desk().view().heading, "Le scelte di Anna Rossi");
    auto byKeys = whenModal([](QWidget* box) {
        auto* erase = box->findChild<QCheckBox*>();
        ASSERT_NE(erase, nullptr);
        EXPECT_EQ(erase->text(), QStringLiteral("&Cancella anche le sue risposte"));
        EXPECT_FALSE(erase->isChecked());
        // The keys once the X server has given them to the box.
        QProcess::startDetached(
            QStringLiteral("xdotool"),
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(box->winId()),
             QStringLiteral("key"), QStringLiteral("alt+c"), QStringLiteral("alt+t")});
    });
    alt('t');
    ASSERT_TRUE(QTest::qWaitFor([&] { return byKeys->seen && !QApplication::activeModalWidget(); }, 8000));
    EXPECT_FALSE(byKeys->forced);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 2; }, 5000));
    // Her year's file, the waiting copy, the profile, two launchers.
    EXPECT_EQ(
        message().toStdString(),
        "Anna Rossi non \u00e8 pi\u00f9 nella classe, e ho cancellato le sue risposte: 5 file cancellati, "
        "nella cartella della classe e su questo computer.");
    EXPECT_FALSE(anywhere(QStringLiteral("Anna")));

    // By the mouse: a click on the box, then on Togli.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(window->desk().view().heading, "Le scelte di Bruno Verdi");
    auto byMouse = whenModal([](QWidget* box) {
        auto* erase = box->findChild<QCheckBox*>();
        QAbstractButton* yes = nullptr;
        for (QAbstractButton* b : qobject_cast<QMessageBox*>(box)->buttons())
            if (b->text() == QStringLiteral("&Togli")) yes = b;
        ASSERT_TRUE(erase && yes);
        const auto at = [](QWidget* w) {
            const QPoint p = w->mapToGlobal(w->rect().center());
            return QStringList{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                               QStringLiteral("click"), QStringLiteral("1")};
        };
        QProcess::startDetached(QStringLiteral("xdotool"), at(erase) + at(yes));
    });
    QTest::mouseClick(named<QPushButton>("cmdRimuovi"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return byMouse->seen && !QApplication::activeModalWidget(); }, 8000));
    EXPECT_FALSE(byMouse->forced);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 1; }, 5000));
    EXPECT_TRUE(
        message().startsWith(QStringLiteral("Bruno Verdi non \u00e8 pi\u00f9 nella classe, e ho cancellato")))
        << message().toStdString();
    EXPECT_FALSE(anywhere(QStringLiteral("Bruno")));
    // Carla keeps her answers, her copy waiting, her profile and launchers.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Carla Neri"));
    for (const std::string& path :
         {classFolder.toStdString() + "/" + record::fileName("Carla Neri", "aula-3", "2025-26"),
          waiting + "/" + record::fileName("Carla Neri", "aula-3"),
          profiles::pathOf(classFolder.toStdString(), "Carla Neri"),
          dir.path().toStdString() + "/Scrivania/" + launcher::fileNameOf("Carla Neri")})
        EXPECT_TRUE(QFileInfo::exists(qs(path))) << path;
}

// A disk that does not answer until it is let go.
struct Gate {
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    int waiting = 0;
    void pass() {
        std::unique_lock held(lock);
        ++waiting;
        opened.wait(held, [this] { return open; });
    }
    void letGo() {
        const std::lock_guard held(lock);
        open = true;
        opened.notify_all();
    }
    int stalled() {
        const std::lock_guard held(lock);
        return waiting;
    }
};

// A class folder that stops answering in the middle of a save: the window
// goes on answering the teacher (another value typed, the list reached by
// its Alt letter), says "Salvataggio…" and never "Salvato" while the disk
// has said nothing, shows the values typed, and asked to close waits for
// the disk; once the folder answers, both values are saved and it closes.
// Asked to close twice, it closes at once.
TEST_F(TeacherWindow, AStalledClassFolderNeverHoldsTheWindow) {
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "closed twice" : "closed once");
        const auto gate = std::make_shared<Gate>();
        open(classFolder);
        if (!twice) addPupil(QStringLiteral("Anna Rossi"));
        named<QListWidget>("lstAlunni")->setCurrentRow(0);
        ASSERT_EQ(window->desk().view().heading, "Le scelte di Anna Rossi");
        const QString before = profileOf("Anna Rossi");
        const auto saves = std::make_shared<std::atomic<int>>(0);
        window->saveOnDisk = [gate, saves](const DeskSave& change) {
            ++*saves;
            gate->pass();
            return TeacherDesk::save(change);
        };
        window->readOnDisk = [gate](const std::string& folder, const std::optional<std::string>& pupil) {
            gate->pass();
            return TeacherDesk::readClass(folder, pupil);
        };
        const QString dwell = twice ? QStringLiteral("1") : QStringLiteral("2");
        typeInto(QStringLiteral("Sosta"), dwell, false);
        QTest::keyClick(editorOf(QStringLiteral("Sosta")), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return *saves == 1 && gate->stalled() >= 1; }, 5000))
            << message().toStdString();
        EXPECT_EQ(message(), QStringLiteral("Salvataggio\u2026"));
        // The window answers: another value typed, the list reached.
        typeInto(QStringLiteral("Scansione automatica"), QStringLiteral("3"), false);
        QTest::keyClick(editorOf(QStringLiteral("Scansione automatica")), Qt::Key_Return);
        alt('l');
        ASSERT_TRUE(QTest::qWaitFor([&] { return named<QListWidget>("lstAlunni")->hasFocus(); }, 5000));
        EXPECT_TRUE(window->saving());
        EXPECT_FALSE(message().contains(QStringLiteral("Salvato"))) << message().toStdString();
        EXPECT_EQ(qobject_cast<QLineEdit*>(editorOf(QStringLiteral("Sosta")))->text(), dwell);
        EXPECT_EQ(qobject_cast<QLineEdit*>(editorOf(QStringLiteral("Scansione automatica")))->text(),
                  QStringLiteral("3"));
        EXPECT_EQ(profileOf("Anna Rossi"), before) << "nothing reached the disk in the stall";
        EXPECT_EQ(*saves, 1) << "one save at a time";

        window->close();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(message().startsWith(QStringLiteral("Salvataggio in corso"))) << message().toStdString();
        if (twice) {
            window->close();
            EXPECT_FALSE(window->isVisible()) << "asked again, it closes without waiting";
        }
        gate->letGo();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->saving(); }, 8000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
        const QString saved = profileOf("Anna Rossi");
        EXPECT_TRUE(saved.contains(QStringLiteral("\nsosta=") + dwell + QStringLiteral("\n")))
            << saved.toStdString();
        EXPECT_TRUE(saved.contains(QStringLiteral("\nscansione-automatica=3\n"))) << saved.toStdString();
        if (!twice) {
            EXPECT_TRUE(message().startsWith(QStringLiteral("Salvato: "))) << message().toStdString();
        }
        window.reset();
    }
}

// The same on a real disk that stops taking writes: the class folder on a
// file system of its own (a loop-mounted image), frozen with fsfreeze while
// a value is saved. Needs root; skipped otherwise.
TEST_F(TeacherWindow, AFrozenClassFolderNeverHoldsTheWindow) {
    if (::geteuid() != 0) GTEST_SKIP() << "a loop mount and fsfreeze need root";
    for (const char* tool : {"truncate", "mkfs.ext4", "mount", "umount", "fsfreeze"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << "no " << tool;
    const auto run = [](const QString& tool, const QStringList& arguments) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(tool, arguments);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    const QString image = dir.path() + QStringLiteral("/classe.img");
    const QString share = dir.path() + QStringLiteral("/condivisa");
    ASSERT_TRUE(QDir().mkpath(share));
    ASSERT_EQ(run(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("16M"), image}), 0);
    ASSERT_EQ(run(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), image}), 0);
    if (run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, share}) != 0)
        GTEST_SKIP() << "no loop mount here";
    // Thawed and unmounted whatever happens below.
    struct Mounted {
        std::function<int(const QString&, const QStringList&)> run;
        QString at;
        ~Mounted() {
            run(QStringLiteral("fsfreeze"), {QStringLiteral("-u"), at});
            run(QStringLiteral("umount"), {QStringLiteral("-l"), at});
        }
    } mounted{run, share};
    classFolder = share + QStringLiteral("/registro");
    ASSERT_TRUE(QDir().mkpath(classFolder));
    open(classFolder);
    addPupil(QStringLiteral("Anna Rossi"));
    const QString before = profileOf("Anna Rossi");

    ASSERT_EQ(run(QStringLiteral("fsfreeze"), {QStringLiteral("-f"), share}), 0);
    // A window that waits for the disk would wait for ever: the folder is
    // thawed from here after a while, and the test then fails, not hangs.
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
        std::unique_lock held(lock);
        if (!done.wait_for(held, std::chrono::seconds(20), [&] { return finished; })) {
            EXPECT_EQ(std::system(("fsfreeze -u '" + share.toStdString() + "'").c_str()), 0);
        }
    });
    const auto stopWatching = qScopeGuard([&] {
        {
            const std::lock_guard held(lock);
            finished = true;
        }
        done.notify_all();
        watchdog.join();
    });
    typeInto(QStringLiteral("Sosta"), QStringLiteral("2"), false);
    QTest::keyClick(editorOf(QStringLiteral("Sosta")), Qt::Key_Return);
    EXPECT_TRUE(window->saving());
    EXPECT_EQ(message(), QStringLiteral("Salvataggio\u2026"));
    // The window answers while the disk does not.
    alt('l');
    ASSERT_TRUE(QTest::qWaitFor([&] { return named<QListWidget>("lstAlunni")->hasFocus(); }, 5000));
    EXPECT_TRUE(window->saving());
    EXPECT_FALSE(message().contains(QStringLiteral("Salvato"))) << message().toStdString();
    EXPECT_EQ(profileOf("Anna Rossi"), before);

    ASSERT_EQ(run(QStringLiteral("fsfreeze"), {QStringLiteral("-u"), share}), 0);
    settled(*window);
    EXPECT_TRUE(message().startsWith(QStringLiteral("Salvato: Sosta 2"))) << message().toStdString();
    EXPECT_TRUE(profileOf("Anna Rossi").contains(QStringLiteral("\nsosta=2\n")))
        << profileOf("Anna Rossi").toStdString();
    window.reset();
}

// A save the disk refuses while the window waits to close: the window stays,
// with why and the value typed, so that nothing is lost by closing.
TEST_F(TeacherWindow, AClosingThatWaitedForARefusedSaveStaysOpen) {
    const auto gate = std::make_shared<Gate>();
    open(classFolder);
    addPupil(QStringLiteral("Anna Rossi"));
    window->saveOnDisk = [gate](const DeskSave& change) {
        gate->pass();
        DeskSaveAnswer answer =
            TeacherDesk::save({change.classFolder, change.pupil, "sosta", std::nullopt, {}, {}});
        answer.saved = false;
        answer.problem = "non si pu\u00f2 salvare il profilo (disco pieno)";
        return answer;
    };
    typeInto(QStringLiteral("Sosta"), QStringLiteral("2"), false);
    QTest::keyClick(editorOf(QStringLiteral("Sosta")), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->stalled() == 1; }, 5000));
    window->close();
    EXPECT_TRUE(window->isVisible());
    gate->letGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->saving(); }, 8000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(message().contains(QStringLiteral("disco pieno"))) << message().toStdString();
    EXPECT_EQ(qobject_cast<QLineEdit*>(editorOf(QStringLiteral("Sosta")))->text(), QStringLiteral("2"));
}

// A pupil added while the class folder does not answer: the window says
// "Salvataggio…" and goes on answering; the pupil is in the list, chosen,
// once the disk has the profile.
TEST_F(TeacherWindow, APupilAddedInAStallComesWhenTheDiskAnswers) {
    const auto gate = std::make_shared<Gate>();
    open(classFolder);
    window->addOnDisk = [gate](const DeskAdd& pupil) {
        gate->pass();
        return TeacherDesk::add(pupil);
    };
    auto typed = whenModal([](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("Anna Rossi"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    alt('g');
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed->seen && !QApplication::activeModalWidget(); }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->stalled() == 1; }, 5000));
    EXPECT_EQ(message(), QStringLiteral("Salvataggio\u2026"));
    alt('l');
    ASSERT_TRUE(QTest::qWaitFor([&] { return named<QListWidget>("lstAlunni")->hasFocus(); }, 5000));
    EXPECT_EQ(named<QListWidget>("lstAlunni")->count(), 0);
    EXPECT_EQ(profileOf("Anna Rossi"), QStringLiteral("<none>"));
    gate->letGo();
    settled(*window);
    EXPECT_EQ(named<QListWidget>("lstAlunni")->count(), 1);
    EXPECT_EQ(window->desk().view().heading, "Le scelte di Anna Rossi");
    EXPECT_TRUE(message().startsWith(QStringLiteral("Ho aggiunto Anna Rossi."))) << message().toStdString();
    EXPECT_NE(profileOf("Anna Rossi"), QStringLiteral("<none>"));
}

// A rename by the keys while the class folder does not answer: the old name
// stays until the disk has the new one, which is then chosen, with the
// rename kept for the answers, and the launcher following it.
TEST_F(TeacherWindow, ARenameInAStallComesWhenTheDiskAnswers) {
    const auto gate = std::make_shared<Gate>();
    open(classFolder);
    addPupil(QStringLiteral("Anna Rossi"));
    alt('i');
    ASSERT_TRUE(QTest::qWaitFor([&] { return message().startsWith(QStringLiteral("Ho creato")); }, 5000));
    window->renameOnDisk = [gate](const DeskRename& change) {
        gate->pass();
        return TeacherDesk::rename(change);
    };
    auto typed = whenModal([](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Anna Verdi"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    alt('r');
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed->seen && !QApplication::activeModalWidget(); }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->stalled() == 1; }, 5000));
    EXPECT_EQ(message(), QStringLiteral("Salvataggio\u2026"));
    EXPECT_EQ(named<QListWidget>("lstAlunni")->item(0)->text(), QStringLiteral("Anna Rossi"));
    gate->letGo();
    settled(*window);
    EXPECT_EQ(window->desk().view().heading, "Le scelte di Anna Verdi");
    EXPECT_EQ(named<QListWidget>("lstAlunni")->item(0)->text(), QStringLiteral("Anna Verdi"));
    EXPECT_TRUE(message().startsWith(QStringLiteral("Anna Rossi ora si chiama Anna Verdi")))
        << message().toStdString();
    EXPECT_EQ(profileOf("Anna Rossi"), QStringLiteral("<none>"));
    EXPECT_NE(profileOf("Anna Verdi"), QStringLiteral("<none>"));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/applications/") +
                                  qs(launcher::fileNameOf("Anna Verdi"))));
    const QStringList lists = QDir(classFolder).entryList({QStringLiteral("rinomine~*.elenco")}, QDir::Files);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(
        fileText(classFolder + QLatin1Char('/') + lists.front()).contains(QStringLiteral("Anna Verdi")));
}

}  // namespace
}  // namespace melvora

// The teacher's desk on a real class folder: the class asked for, pupils
// added, renamed and removed, each choice with its value and where it comes
// from, a change saved at once in the profile (and a refused one saved
// never), a try as the pupil meets it, and the pupil's launchers.
#include "app/teacherdesk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/profiles.h"

namespace melvora {
namespace {

namespace fs = std::filesystem;

class Desk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "melvora-desk-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        classFolder = root + "/classe 3B";
        fs::create_directories(classFolder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // The user's file, then the system's, as the program reads them.
    std::vector<settings::SettingsFile> files(std::string user, std::string system) const {
        settings::SettingsFile u, s;
        u.path = root + "/u/melvora.conf";
        u.text = std::move(user);
        s.path = root + "/s/melvora.conf";
        s.text = std::move(system);
        return {u, s};
    }
    std::unique_ptr<TeacherDesk> deskOf(std::string user = "", std::string system = "") const {
        return std::make_unique<TeacherDesk>(files(std::move(user), std::move(system)),
                                             settings::Places{root, root + "/registro"}, classFolder);
    }
    std::string profile(const std::string& pupil) const {
        std::ifstream in(profiles::pathOf(classFolder, pupil));
        std::stringstream text;
        text << in.rdbuf();
        return in ? text.str() : "<none>";
    }
    static const DeskRow& row(const TeacherDesk& d, std::string_view key) {
        const auto& rows = d.view().rows;
        const auto at =
            std::find_if(rows.begin(), rows.end(), [&](const DeskRow& r) { return r.key == key; });
        EXPECT_NE(at, rows.end()) << key;
        return *at;
    }
    static std::size_t indexOf(const TeacherDesk& d, std::string_view key) {
        return static_cast<std::size_t>(&row(d, key) - d.view().rows.data());
    }
    std::string root, classFolder;
};

TEST_F(Desk, TheClassIsAskedForUntilAFolderIsChosen) {
    TeacherDesk d({}, {}, "");
    EXPECT_EQ(d.view().message, TeacherDesk::noClassText);
    EXPECT_FALSE(d.view().canEditPupils);
    EXPECT_FALSE(d.addPupil("Anna"));
    EXPECT_FALSE(d.chooseClass("classe"));  // not a full path
    EXPECT_TRUE(d.view().messageIsProblem);
    EXPECT_FALSE(d.chooseClass(root + "/nessuna"));
    EXPECT_NE(d.view().message.find(root + "/nessuna"), std::string::npos) << d.view().message;
    EXPECT_EQ(d.view().classFolder, "");
    EXPECT_TRUE(d.chooseClass(classFolder + "/"));
    EXPECT_EQ(d.view().classFolder, classFolder);
    EXPECT_TRUE(d.view().canEditPupils);
    EXPECT_FALSE(d.view().messageIsProblem);
}

TEST_F(Desk, PupilsAddedRenamedAndRemoved) {
    auto d = deskOf();
    EXPECT_TRUE(d->addPupil("  Luca Bianchi "));
    EXPECT_TRUE(d->addPupil("Anna Rossi"));
    EXPECT_EQ(d->view().pupils, (std::vector<std::string>{"Anna Rossi", "Luca Bianchi"}));
    EXPECT_EQ(d->view().selected, 0u);  // the one just added
    EXPECT_EQ(d->view().heading, "Le scelte di Anna Rossi");
    EXPECT_EQ(d->view().rows.size(), TeacherDesk::rowCount());
    EXPECT_NE(profile("Anna Rossi"), "<none>");

    for (const char* refused : {"anna rossi", "", "   ", "Anna\nRossi"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(d->addPupil(refused));
        EXPECT_TRUE(d->view().messageIsProblem);
    }
    EXPECT_EQ(d->view().pupils.size(), 2u);

    ASSERT_TRUE(d->setValue(indexOf(*d, "sosta"), "2"));
    EXPECT_FALSE(d->renamePupil("luca bianchi"));  // another pupil's name
    ASSERT_TRUE(d->renamePupil("Anna Verdi"));
    EXPECT_EQ(d->view().pupils, (std::vector<std::string>{"Anna Verdi", "Luca Bianchi"}));
    EXPECT_EQ(d->view().pupils[*d->view().selected], "Anna Verdi");
    EXPECT_EQ(row(*d, "sosta").value, "2");  // her choices came with her
    EXPECT_EQ(profile("Anna Rossi"), "<none>");

    EXPECT_NE(d->removalQuestion().find("Anna Verdi"), std::string::npos);
    ASSERT_TRUE(d->removePupil());
    EXPECT_EQ(d->view().pupils, (std::vector<std::string>{"Luca Bianchi"}));
    EXPECT_FALSE(d->view().selected.has_value());
    EXPECT_TRUE(d->view().rows.empty());
    EXPECT_FALSE(d->view().canTry);
    EXPECT_EQ(profile("Anna Verdi"), "<none>");
}

TEST_F(Desk, EachExplanationIsForTheWindowNotTheCommandLine) {
    auto d = deskOf("", "");
    ASSERT_TRUE(d->addPupil("Anna"));
    ASSERT_FALSE(d->view().rows.empty());
    for (const DeskRow& row : d->view().rows) {
        EXPECT_FALSE(row.explanation.empty()) << row.key;
        EXPECT_EQ(row.explanation.find("--"), std::string::npos) << row.key << ": " << row.explanation;
    }
}

TEST_F(Desk, EachValueWithWhereItComesFrom) {
    auto d = deskOf("[General]\nvoce=s\u00ec\n", "# la scuola\n[Generale]\nscala=1,5\nvoce=no\n");
    ASSERT_TRUE(d->addPupil("Anna"));
    struct Case {
        const char* key;
        const char* value;
        const char* origin;
    };
    const Case before[] = {
        {"voce", "s\u00ec", "dal file dell'utente, riga 2"},
        {"scala", "1,5", "dal file del sistema, riga 3"},
        {"sosta", "no", "predefinita"},
    };
    for (const Case& c : before) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(row(*d, c.key).value, c.value);
        EXPECT_EQ(row(*d, c.key).origin, c.origin);
        EXPECT_FALSE(row(*d, c.key).inProfile);
    }
    // The pupil's own values win; "no" for the voice is saved though it is
    // the program's own, since it stands against the user's file.
    ASSERT_TRUE(d->setValue(indexOf(*d, "voce"), "no"));
    ASSERT_TRUE(d->setValue(indexOf(*d, "sosta"), "1.5"));
    EXPECT_FALSE(d->view().messageIsProblem);
    EXPECT_EQ(row(*d, "voce").value, "no");
    EXPECT_EQ(row(*d, "voce").origin, "dal profilo dell'alunno");
    EXPECT_EQ(row(*d, "sosta").value, "1,5");
    EXPECT_TRUE(row(*d, "sosta").inProfile);
    const std::string saved = profile("Anna");
    EXPECT_NE(saved.find("sosta=1,5\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("voce=no\n"), std::string::npos) << saved;

    // A fresh desk reads the same back from the disk.
    auto again = deskOf("[General]\nvoce=s\u00ec\n", "");
    again->selectPupil(0);
    EXPECT_EQ(row(*again, "voce").value, "no");
    EXPECT_EQ(row(*again, "sosta").origin, "dal profilo dell'alunno");

    // Back to what the files say.
    ASSERT_TRUE(d->clearValue(indexOf(*d, "voce")));
    EXPECT_EQ(row(*d, "voce").value, "s\u00ec");
    EXPECT_EQ(row(*d, "voce").origin, "dal file dell'utente, riga 2");
    EXPECT_EQ(profile("Anna").find("voce="), std::string::npos);
    // An empty field is the same.
    ASSERT_TRUE(d->setValue(indexOf(*d, "sosta"), " "));
    EXPECT_EQ(row(*d, "sosta").origin, "predefinita");
}

TEST_F(Desk, ARefusedValueIsShownAsTypedAndNeverSaved) {
    auto d = deskOf();
    ASSERT_TRUE(d->addPupil("Anna"));
    ASSERT_TRUE(d->setValue(indexOf(*d, "scansione-automatica"), "2"));
    const std::string before = profile("Anna");
    const std::size_t i = indexOf(*d, "scansione-automatica");

    EXPECT_FALSE(d->setValue(i, "20"));
    TeacherChoices scratch;
    const std::string tableWords =
        settings::takeValue(*settings::findChoice("scansione-automatica"), "20", scratch, {});
    ASSERT_FALSE(tableWords.empty());
    EXPECT_EQ(d->view().message, tableWords);
    EXPECT_TRUE(d->view().messageIsProblem);
    EXPECT_EQ(row(*d, "scansione-automatica").typed, "20");
    EXPECT_EQ(row(*d, "scansione-automatica").problem, tableWords);
    EXPECT_EQ(row(*d, "scansione-automatica").value, "2");
    EXPECT_EQ(profile("Anna"), before);

    // A good value clears it.
    ASSERT_TRUE(d->setValue(i, "3"));
    EXPECT_EQ(row(*d, "scansione-automatica").problem, "");
    EXPECT_EQ(row(*d, "scansione-automatica").value, "3");
}

TEST_F(Desk, AProfileThatCannotBeSavedKeepsWhatWasTyped) {
    auto d = deskOf();
    ASSERT_TRUE(d->addPupil("Anna"));
    // The profiles' folder is gone, and a file stands in its place.
    fs::remove_all(profiles::folderOf(classFolder));
    std::ofstream(profiles::folderOf(classFolder)) << "x";
    EXPECT_FALSE(d->setValue(indexOf(*d, "sosta"), "2"));
    EXPECT_TRUE(d->view().messageIsProblem);
    EXPECT_NE(d->view().message.find("Riprova"), std::string::npos) << d->view().message;
    EXPECT_EQ(row(*d, "sosta").typed, "2");
    EXPECT_FALSE(row(*d, "sosta").problem.empty());
}

TEST_F(Desk, AHandWrittenMistakeInAProfileIsNamed) {
    fs::create_directories(profiles::folderOf(classFolder));
    std::ofstream(profiles::pathOf(classFolder, "Anna")) << "[General]\nsosta=tanta\nvoce=s\u00ec\n";
    auto d = deskOf();
    d->selectPupil(0);
    EXPECT_TRUE(d->view().messageIsProblem);
    EXPECT_NE(d->view().message.find("tanta"), std::string::npos) << d->view().message;
    EXPECT_EQ(row(*d, "sosta").origin, "predefinita");
    EXPECT_EQ(row(*d, "voce").value, "s\u00ec");
}

TEST_F(Desk, TheTryIsThePupilsWayInWithNoRecord) {
    auto d = deskOf("[General]\nvoce=s\u00ec\nregistro=" + classFolder + "\n", "[General]\nscala=2\n");
    ASSERT_TRUE(d->addPupil("Anna"));
    ASSERT_TRUE(d->setValue(indexOf(*d, "interruttore"), "f7"));
    ASSERT_TRUE(d->setValue(indexOf(*d, "scansione-automatica"), "1,5"));
    const auto arguments = d->trialArguments();
    // Read back as the program reads its command line, with no file at all.
    const settings::CommandLine line = settings::parseCommandLine(arguments);
    ASSERT_EQ(line.error, "");
    const settings::Outcome trial = settings::choose(line.given, {});
    EXPECT_EQ(trial.choices.scanStepMs, 1500);
    EXPECT_EQ(trial.choices.switches, (std::vector<std::string>{"F7"}));
    EXPECT_TRUE(trial.choices.voice);
    EXPECT_EQ(trial.choices.scalePercent, 200);
    EXPECT_EQ(trial.choices.recordFolder, "");  // the user's file keeps a record; a try keeps none
    for (const DeskRow& r : d->view().rows)
        EXPECT_EQ(settings::shownValue(*settings::findChoice(r.key), trial.choices), r.value) << r.key;

    d->trialStarted();
    EXPECT_FALSE(d->view().canTry);
    d->trialEnded("");
    EXPECT_TRUE(d->view().canTry);
    EXPECT_FALSE(d->view().messageIsProblem);
    d->trialEnded("programma non trovato");
    EXPECT_TRUE(d->view().messageIsProblem);
    EXPECT_TRUE(d->view().canTry);
}

TEST_F(Desk, ThePupilsLaunchers) {
    auto d = deskOf();
    ASSERT_TRUE(d->addPupil("Anna \"Nina\" Rossi"));
    const std::string applications = root + "/data/applications";
    const std::string desktop = root + "/Scrivania";
    fs::create_directories(desktop);
    EXPECT_FALSE(d->makeLaunchers());  // nowhere to put them yet
    d->useLaunchers({"/usr/bin/melvora", "melvora", applications, desktop});
    ASSERT_TRUE(d->makeLaunchers());
    EXPECT_FALSE(d->view().messageIsProblem);
    EXPECT_NE(d->view().message.find("MELVORA \u2013 Anna \"Nina\" Rossi"), std::string::npos);
    const std::string file = launcher::fileNameOf("Anna \"Nina\" Rossi");
    const std::string expected =
        launcher::textOf({"/usr/bin/melvora", classFolder, "Anna \"Nina\" Rossi", "melvora"});
    for (const std::string& folder : {applications, desktop}) {
        std::ifstream in(folder + "/" + file);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), expected) << folder;
    }
    struct stat st {};
    ASSERT_EQ(stat((desktop + "/" + file).c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    // No desktop: the menu's alone.
    d->useLaunchers({"/usr/bin/melvora", "melvora", applications, std::nullopt});
    ASSERT_TRUE(d->makeLaunchers());
    EXPECT_EQ(d->view().message.find("scrivania"), std::string::npos);
    // A menu folder that cannot be made is said.
    std::ofstream(root + "/bloccata") << "x";
    d->useLaunchers({"/usr/bin/melvora", "melvora", root + "/bloccata/applications", std::nullopt});
    EXPECT_FALSE(d->makeLaunchers());
    EXPECT_TRUE(d->view().messageIsProblem);
}

TEST_F(Desk, ALaunchersFollowsItsPupilRenamedAndGoesWithThemRemoved) {
    const std::string applications = root + "/applications";
    const std::string desktop = root + "/Scrivania";
    const auto launcherOf = [&](const std::string& folder, const std::string& pupil) {
        return folder + "/" + launcher::fileNameOf(pupil);
    };
    auto d = deskOf();
    d->useLaunchers({"/usr/bin/melvora", "melvora", applications, desktop});
    ASSERT_TRUE(d->addPupil("Bruno"));
    ASSERT_TRUE(d->addPupil("Anna"));  // selected
    ASSERT_TRUE(d->makeLaunchers());
    // Another class's Bruno has a launcher of the same name: it is not ours.
    const std::string otherClass = launcher::textOf({"/usr/bin/melvora", "/srv/altra", "Bruno", "melvora"});
    std::string problem;
    ASSERT_TRUE(launcher::writeFile(launcherOf(applications, "Bruno"), otherClass, false, problem));

    ASSERT_TRUE(d->renamePupil("Anna Maria"));
    EXPECT_NE(d->view().message.find("MELVORA \u2013 Anna Maria"), std::string::npos) << d->view().message;
    for (const std::string& folder : {applications, desktop}) {
        EXPECT_FALSE(fs::exists(launcherOf(folder, "Anna"))) << folder;
        std::ifstream in(launcherOf(folder, "Anna Maria"));
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(launcher::startsPupil(text.str(), classFolder, "Anna Maria")) << folder;
    }
    ASSERT_TRUE(d->removePupil());
    EXPECT_NE(d->view().message.find("icona"), std::string::npos) << d->view().message;
    for (const std::string& folder : {applications, desktop})
        EXPECT_FALSE(fs::exists(launcherOf(folder, "Anna Maria")));

    // Bruno has no launcher of this class: renamed, none is made, and the
    // other class's is left alone.
    d->selectPupil(0);
    ASSERT_TRUE(d->renamePupil("Bruno Neri"));
    EXPECT_FALSE(fs::exists(launcherOf(applications, "Bruno Neri")));
    ASSERT_TRUE(d->removePupil());
    std::ifstream in(launcherOf(applications, "Bruno"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), otherClass);
}

// Two teachers of one class, each with the pupil's profile open: each save
// writes only its own choice over what is on the disk, so both stay, and the
// other's window shows the change once it looks again.
TEST_F(Desk, TwoTeachersOnOnePupilEachChangeKept) {
    auto first = deskOf();
    ASSERT_TRUE(first->addPupil("Anna"));
    auto second = deskOf();
    second->selectPupil(0);
    // A line the teacher wrote by hand stays too.
    { std::ofstream(profiles::pathOf(classFolder, "Anna"), std::ios::app) << "; scritto a mano\n"; }

    ASSERT_TRUE(first->setValue(indexOf(*first, "scansione-automatica"), "2"));
    ASSERT_TRUE(second->setValue(indexOf(*second, "voce"), "s\u00ec"));
    ASSERT_TRUE(first->setValue(indexOf(*first, "sosta"), "1"));
    EXPECT_EQ(row(*second, "scansione-automatica").value, "2");  // read again at its own save
    ASSERT_TRUE(second->clearValue(indexOf(*second, "scansione-automatica")));

    const std::string text = profile("Anna");
    EXPECT_EQ(text.find("scansione-automatica"), std::string::npos) << text;
    EXPECT_NE(text.find("voce=s\u00ec"), std::string::npos) << text;
    EXPECT_NE(text.find("sosta=1"), std::string::npos) << text;
    EXPECT_NE(text.find("; scritto a mano"), std::string::npos) << text;

    // The first window saw the second's voice at its own save, and sees the
    // second's last change when it looks again.
    EXPECT_EQ(row(*first, "voce").value, "s\u00ec");
    EXPECT_EQ(row(*first, "scansione-automatica").value, "2");
    EXPECT_TRUE(first->refresh());
    EXPECT_EQ(row(*first, "scansione-automatica").origin, "predefinita");
    EXPECT_NE(first->view().message.find("un'altra finestra"), std::string::npos);
    EXPECT_FALSE(first->refresh());  // nothing new: nothing said

    // A pupil another teacher added a moment ago is never written over.
    auto third = deskOf();
    ASSERT_TRUE(second->addPupil("Luca"));
    ASSERT_TRUE(second->setValue(indexOf(*second, "voce"), "s\u00ec"));
    EXPECT_FALSE(third->addPupil("luca"));
    EXPECT_NE(profile("Luca").find("voce=s\u00ec"), std::string::npos);
    ASSERT_TRUE(second->removePupil());
    first->refresh();

    // A pupil removed elsewhere leaves the window calmly, and a change
    // still on its screen does not bring them back.
    auto stale = deskOf();
    stale->selectPupil(0);
    ASSERT_EQ(stale->view().heading, "Le scelte di Anna");
    std::string problem;
    ASSERT_TRUE(profiles::remove(classFolder, "Anna", problem));
    EXPECT_FALSE(stale->setValue(indexOf(*stale, "voce"), "no"));
    EXPECT_TRUE(stale->view().messageIsProblem);
    EXPECT_NE(stale->view().message.find("non c'\u00e8 pi\u00f9"), std::string::npos)
        << stale->view().message;
    EXPECT_FALSE(stale->view().selected.has_value());
    EXPECT_EQ(profile("Anna"), "<none>");
    EXPECT_TRUE(first->refresh());
    EXPECT_FALSE(first->view().selected.has_value());
    EXPECT_TRUE(first->view().pupils.empty());
}

// A save stopped half-way on another machine leaves its lock behind: it is
// taken over once it is clearly old, and a young one is waited for, never
// written through.
TEST_F(Desk, ALockLeftBehindIsTakenOverAYoungOneRefuses) {
    auto d = deskOf();
    ASSERT_TRUE(d->addPupil("Anna"));
    const std::string lock = profiles::folderOf(classFolder) + "/." + profiles::fileNameOf("Anna") + ".lock";
    { std::ofstream(lock) << ""; }
    EXPECT_FALSE(d->setValue(indexOf(*d, "voce"), "s\u00ec"));
    EXPECT_TRUE(d->view().messageIsProblem);
    EXPECT_NE(d->view().message.find("in uso"), std::string::npos) << d->view().message;
    EXPECT_EQ(row(*d, "voce").typed, "s\u00ec");
    EXPECT_EQ(profile("Anna").find("voce"), std::string::npos);

    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    fs::last_write_time(lock, old);
    EXPECT_TRUE(d->setValue(indexOf(*d, "voce"), "s\u00ec"));
    EXPECT_NE(profile("Anna").find("voce=s\u00ec"), std::string::npos);
    EXPECT_FALSE(fs::exists(lock));
}

// Each value is shown and saved as the teacher wrote it, on an Italian
// desktop too: 1,05 s stays 1,05, never 1,5.
TEST_F(Desk, AValueIsShownAndSavedAsWritten) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "it_IT.UTF-8");
    auto d = deskOf();
    ASSERT_TRUE(d->addPupil("Anna"));
    struct Case {
        const char* key;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"sosta", "1,05", "1,05"},   {"sosta", "1.05", "1,05"}, {"sosta", "0,5", "0,5"},
        {"sosta", "2,50", "2,5"},    {"scala", "1,05", "1,05"}, {"scala", "2", "2"},
        {"sosta", "1,005", "1,005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.typed);
        ASSERT_TRUE(d->setValue(indexOf(*d, c.key), c.typed)) << d->view().message;
        EXPECT_EQ(row(*d, c.key).value, c.shown);
        EXPECT_NE(profile("Anna").find(std::string(c.key) + "=" + c.shown + "\n"), std::string::npos)
            << profile("Anna");
        EXPECT_NE(d->view().message.find(std::string(" ") + c.shown + " per Anna"), std::string::npos)
            << d->view().message;
    }
    std::setlocale(LC_ALL, before.c_str());
}

// A name changed only in its case is the same pupil's: "anna" becomes
// "Anna", never refused as another pupil's.
TEST_F(Desk, ANameChangedOnlyInItsCase) {
    auto d = deskOf();
    ASSERT_TRUE(d->addPupil("anna"));
    ASSERT_TRUE(d->setValue(indexOf(*d, "voce"), "s\u00ec"));
    ASSERT_TRUE(d->renamePupil("Anna")) << d->view().message;
    EXPECT_FALSE(d->view().messageIsProblem);
    EXPECT_EQ(d->view().pupils, std::vector<std::string>{"Anna"});
    EXPECT_EQ(row(*d, "voce").value, "s\u00ec");
    EXPECT_EQ(profile("anna"), "<none>");
    EXPECT_NE(profile("Anna"), "<none>");
}

// A pupil's code stands for them alone: one already another pupil's, in any
// case, is refused and kept on show.
TEST_F(Desk, ACodeIsOnePupilsOnly) {
    auto d = deskOf();
    ASSERT_TRUE(d->addPupil("Luca"));
    ASSERT_TRUE(d->setValue(indexOf(*d, "codice"), "A07"));
    ASSERT_TRUE(d->addPupil("Anna"));
    EXPECT_FALSE(d->setValue(indexOf(*d, "codice"), "a07"));
    EXPECT_EQ(d->view().message, "Il codice a07 \u00e8 gi\u00e0 di Luca: scegline un altro.");
    EXPECT_EQ(row(*d, "codice").typed, "a07");
    EXPECT_EQ(profile("Anna").find("codice"), std::string::npos);
    ASSERT_TRUE(d->setValue(indexOf(*d, "codice"), "B12"));
    EXPECT_NE(profile("Anna").find("codice=B12"), std::string::npos);
    // Luca keeps his own.
    d->selectPupil(1);
    ASSERT_EQ(d->view().heading, "Le scelte di Luca");
    EXPECT_TRUE(d->setValue(indexOf(*d, "codice"), "A07"));
}

// A save in its three steps, as the window makes it away from its thread:
// asked, the desk says "Salvataggio…" and shows the value on its way while
// the disk holds nothing yet; answered, "Salvato" only for a value the disk
// holds, and a failure keeps what was typed; a reading of the class taken
// only if the desk has not moved since it was asked.
TEST_F(Desk, ASaveIsSaidSavedOnlyOnceTheDiskAnswers) {
    auto d = deskOf();
    ASSERT_TRUE(d->addPupil("Anna"));
    const std::string before = profile("Anna");
    const std::size_t dwell = indexOf(*d, "sosta");
    const std::optional<DeskSave> change = d->valueToSave(dwell, "1,5");
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(d->view().message, TeacherDesk::savingText);
    EXPECT_FALSE(d->view().messageIsProblem);
    EXPECT_EQ(row(*d, "sosta").value, "1,5");
    EXPECT_TRUE(row(*d, "sosta").saving);
    EXPECT_EQ(profile("Anna"), before) << "nothing written before the disk's part";

    // A refused value makes no save at all.
    EXPECT_FALSE(d->valueToSave(dwell, "9").has_value());
    EXPECT_TRUE(d->view().messageIsProblem);

    const DeskSaveAnswer answer = TeacherDesk::save(*change);
    EXPECT_TRUE(answer.saved) << answer.problem;
    EXPECT_EQ(profile("Anna"), "[General]\nsosta=1,5\n");
    ASSERT_TRUE(d->saved(*change, answer));
    EXPECT_EQ(d->view().message, "Salvato: Sosta 1,5 per Anna.");
    EXPECT_EQ(row(*d, "sosta").value, "1,5");
    EXPECT_FALSE(row(*d, "sosta").saving);
    EXPECT_EQ(row(*d, "sosta").origin, "dal profilo dell'alunno");

    // The disk refuses: no "Salvato", the value typed kept in sight.
    const std::optional<DeskSave> next = d->valueToSave(dwell, "2");
    ASSERT_TRUE(next.has_value());
    DeskSaveAnswer refused = TeacherDesk::save(*next);
    refused.saved = false;
    refused.problem = "non si pu\u00f2 salvare il profilo (disco pieno)";
    refused.profile = answer.profile;
    EXPECT_FALSE(d->saved(*next, refused));
    EXPECT_TRUE(d->view().messageIsProblem);
    EXPECT_EQ(d->view().message.find("Salvato"), std::string::npos) << d->view().message;
    EXPECT_EQ(row(*d, "sosta").typed, "2");
    EXPECT_EQ(row(*d, "sosta").value, "1,5");

    // A reading asked for Anna and answered once Bruno is chosen is not taken.
    ASSERT_TRUE(d->addPupil("Bruno"));
    d->selectPupil(0);
    const auto wanted = d->readingWanted();
    ASSERT_TRUE(wanted && wanted->second == std::optional<std::string>("Anna"));
    const ClassReading reading = TeacherDesk::readClass(wanted->first, wanted->second);
    d->selectPupil(1);
    EXPECT_FALSE(d->refresh(reading));
    EXPECT_EQ(d->view().heading, "Le scelte di Bruno");
}

TEST(DeskAccessKeys, EachRowItsOwnLetterNoneOfTheWindows) {
    const std::vector<std::string> labels = {"Scansione automatica",
                                             "Voce",
                                             "Grandezza delle finestre",
                                             "Alto contrasto",
                                             "Sosta",
                                             "Interruttore",
                                             "Tempo di accettazione",
                                             "Pausa dopo",
                                             "Cxx",
                                             "Ccc"};
    const std::string taken = "clgrtpih";
    const auto keys = accessKeys(labels, taken);
    ASSERT_EQ(keys.size(), labels.size());
    std::string letters;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]);
        if (i == 9) {  // every letter already taken
            EXPECT_FALSE(keys[i].has_value());
            continue;
        }
        ASSERT_TRUE(keys[i].has_value());
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(labels[i][*keys[i]])));
        EXPECT_EQ(taken.find(c), std::string::npos);
        EXPECT_EQ(letters.find(c), std::string::npos);
        letters += c;
    }
    // A word's initial first: "delle" gives the d of Grandezza delle finestre.
    EXPECT_EQ(*keys[2], std::string("Grandezza ").size());
    EXPECT_EQ(*keys[0], 0u);
}

}  // namespace
}  // namespace melvora

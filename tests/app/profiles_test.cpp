// Each pupil's profile in the class folder: the file's name from the pupil's
// and back, the pupils found, a save that is whole or nothing, a rename that
// never overwrites, the profile's text from the choices, and the profile's
// place among the settings.
#include "app/profiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace melvora::profiles {
namespace {

namespace fs = std::filesystem;

// A class folder of its own for each test, removed afterwards.
class ClassFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "melvora-profiles-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        if (fs::exists(fs::path(folderOf(root))))
            fs::permissions(folderOf(root), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }
    void write(const std::string& fileName, const std::string& text) {
        fs::create_directories(folderOf(root));
        std::ofstream(folderOf(root) + "/" + fileName, std::ios::binary) << text;
    }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folderOf(root)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool isRoot() { return ::geteuid() == 0; }
    std::string root;
};

TEST(ProfileNames, EachNameHasOneFileAndBack) {
    struct Case {
        const char* pupil;
        const char* file;
    };
    const Case cases[] = {
        {"Anna Rossi", "Anna Rossi.conf"},
        {"a/b", "a%2Fb.conf"},
        {"100%", "100%25.conf"},
        {"%2F", "%252F.conf"},  // a name that looks escaped is escaped again
        {".nascosto", "%2Enascosto.conf"},
        {"Luca.Bianchi", "Luca.Bianchi.conf"},  // only a leading dot hides a file
        {"Niccol\u00f2 D'Amico", "Niccol\u00f2 D'Amico.conf"},
        {"\u00c8rica", "\u00c8rica.conf"},
        {"a\\b:c*d?e\"f<g>h|i", "a%5Cb%3Ac%2Ad%3Fe%22f%3Cg%3Eh%7Ci.conf"},
        {"con", "%63on.conf"},  // Windows keeps CON, NUL, COM1... for its devices
        {"Nul.2", "%4Eul.2.conf"},
        {"COM1", "%43OM1.conf"},
        {"Conte", "Conte.conf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pupil);
        EXPECT_EQ(fileNameOf(c.pupil), c.file);
        EXPECT_EQ(pupilOf(c.file), std::optional<std::string>(c.pupil));
    }
}

// A file written by hand for a name no pupil may have is nobody's profile:
// "Anna%0ARossi.conf" would show as a second Anna Rossi.
TEST(ProfileNames, ANameThatBreaksTheRuleIsNobodys) {
    EXPECT_EQ(fileNameOf("riga\nnuova\t\x7F"), "riga%0Anuova%09%7F.conf");
    for (const char* file : {"riga%0Anuova%09%7F.conf", "Anna%0ARossi.conf", "Anna\u200f.conf",
                             "An\u200bna.conf", "\u202eannA.conf", "-Anna.conf"})
        EXPECT_EQ(pupilOf(file), std::nullopt) << file;
}

TEST(ProfileNames, FilesThatAreNobodysProfile) {
    for (const char* name :
         {"Anna.txt", "Anna.conf~", ".conf", "   .conf", ".Anna.conf.a1B2c3", ".Anna.conf", "a%2fb.conf",
          "a%2.conf", "a%.conf", "%G0.conf", "con.conf", "a\\b.conf", "melvora.CONF"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(pupilOf(name), std::nullopt);
    }
}

TEST(ProfileNames, FolderUnderTheClassFolder) {
    EXPECT_EQ(folderOf("/srv/classe-3b/registro"), "/srv/classe-3b/registro/alunni");
    EXPECT_EQ(folderOf("/srv/classe-3b/registro/"), "/srv/classe-3b/registro/alunni");
    EXPECT_EQ(pathOf("/srv/c", "a/b"), "/srv/c/alunni/a%2Fb.conf");
}

TEST(ProfileNames, ItalianOrder) {
    std::vector<std::string> names{"Zoe",   "\u00e8rica", "bruno",       "Anna",
                                   "Elena", "anna",       "\u00c0lvaro", "Beppe"};
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return comesBefore(a, b); });
    const std::vector<std::string> expected{"\u00c0lvaro", "Anna",  "anna",       "Beppe",
                                            "bruno",       "Elena", "\u00e8rica", "Zoe"};
    EXPECT_EQ(names, expected);
}

// "Chi sei?" and the teacher's window list a class as a teacher sorts it,
// letters beyond Latin-1 among their plain ones.
TEST_F(ClassFolder, AClassListedAsATeacherSortsIt) {
    for (const char* name :
         {"Zo\u00eb", "\u0110or\u0111e", "\u00c9mile", "D'Angelo", "Nicol\u00f2", "Ugo", "Anna"})
        write(fileNameOf(name), "[General]\n");
    EXPECT_EQ(pupilsIn(root), (std::vector<std::string>{"Anna", "D'Angelo", "\u0110or\u0111e", "\u00c9mile",
                                                        "Nicol\u00f2", "Ugo", "Zo\u00eb"}));
}

TEST_F(ClassFolder, PupilsFoundSortedAndTheRestLeftOut) {
    for (const char* name : {"Zoe.conf", "\u00c8rica.conf", "bruno.conf", "Anna Rossi.conf", "a%2Fb.conf"})
        write(name, "[General]\nvoce=s\u00ec\n");
    write("note.txt", "");
    write(".Zoe.conf.x1y2z3", "[General]\nvo");  // a profile being written
    write("troppo.conf", std::string(settings::maxFileBytes + 1, ';'));
    fs::create_directories(folderOf(root) + "/cartella.conf");
    ASSERT_EQ(::mkfifo((folderOf(root) + "/tubo.conf").c_str(), 0600), 0);
    if (!isRoot()) {  // the superuser reads every file
        write("chiuso.conf", "");
        fs::permissions(folderOf(root) + "/chiuso.conf", fs::perms::none);
    }
    const std::vector<std::string> expected{"a/b", "Anna Rossi", "bruno", "\u00c8rica", "Zoe"};
    EXPECT_EQ(pupilsIn(root), expected);
    EXPECT_TRUE(pupilsIn(root + "/non-c-e").empty());
    EXPECT_TRUE(pupilsIn("").empty());
}

TEST_F(ClassFolder, SavedThenReadRemovedAndRenamed) {
    std::string problem;
    ASSERT_TRUE(save(root, ".Anna/1", "[General]\nsosta=1\n", problem)) << problem;
    EXPECT_EQ(fs::status(folderOf(root)).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(read(root, ".Anna/1", problem), std::optional<std::string>("[General]\nsosta=1\n"));
    ASSERT_TRUE(save(root, ".Anna/1", "[General]\nvoce=s\u00ec\n", problem)) << problem;
    EXPECT_EQ(read(root, ".Anna/1", problem), std::optional<std::string>("[General]\nvoce=s\u00ec\n"));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"%2EAnna%2F1.conf"});  // nothing left beside it

    ASSERT_TRUE(save(root, "Bruno", "[General]\n", problem));
    EXPECT_FALSE(rename(root, ".Anna/1", "Bruno", problem));
    EXPECT_NE(problem.find("c'\u00e8 gi\u00e0 un profilo di \"Bruno\""), std::string::npos) << problem;
    EXPECT_EQ(read(root, "Bruno", problem), std::optional<std::string>("[General]\n"));
    EXPECT_EQ(read(root, ".Anna/1", problem), std::optional<std::string>("[General]\nvoce=s\u00ec\n"));

    ASSERT_TRUE(rename(root, ".Anna/1", "Anna", problem)) << problem;
    EXPECT_EQ(read(root, "Anna", problem), std::optional<std::string>("[General]\nvoce=s\u00ec\n"));
    EXPECT_EQ(read(root, ".Anna/1", problem), std::nullopt);
    EXPECT_EQ(problem, "");  // simply none
    EXPECT_TRUE(rename(root, "Anna", "Anna", problem));
    EXPECT_FALSE(rename(root, "Carla", "Dino", problem));
    EXPECT_EQ(problem, "non c'\u00e8 un profilo di \"Carla\"");

    ASSERT_TRUE(remove(root, "Anna", problem));
    EXPECT_FALSE(remove(root, "Anna", problem));
    EXPECT_EQ(problem, "non c'\u00e8 un profilo di \"Anna\"");
    EXPECT_EQ(pupilsIn(root), std::vector<std::string>{"Bruno"});
}

TEST_F(ClassFolder, WhatCannotBeSavedIsRefusedInWords) {
    std::string problem;
    EXPECT_FALSE(save(root, "  ", "[General]\n", problem));
    EXPECT_EQ(problem, "manca il nome dell'alunno");
    EXPECT_FALSE(save("", "Anna", "[General]\n", problem));
    EXPECT_EQ(problem, "manca la cartella della classe (--registro)");
    EXPECT_FALSE(save(root, std::string(300, 'a'), "[General]\n", problem));
    EXPECT_NE(problem.find("troppo lungo"), std::string::npos);
    EXPECT_FALSE(save(root, "Anna", std::string(settings::maxFileBytes + 1, ';'), problem));
    EXPECT_NE(problem.find("64 KiB"), std::string::npos);
    write("alunni", "");  // a file where the folder should be
    fs::remove_all(folderOf(root));
    std::ofstream(folderOf(root)) << "x";
    EXPECT_FALSE(save(root, "Anna", "[General]\n", problem));
    EXPECT_NE(problem.find("c'\u00e8 un file con quel nome"), std::string::npos) << problem;
    fs::remove(folderOf(root));
    if (isRoot()) return;
    ASSERT_TRUE(save(root, "Anna", "[General]\nsosta=1\n", problem));
    fs::permissions(folderOf(root), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(save(root, "Anna", "[General]\nvoce=s\u00ec\n", problem));
    EXPECT_EQ(problem, "non si pu\u00f2 salvare il profilo di \"Anna\" (permesso negato)");
    EXPECT_EQ(read(root, "Anna", problem), std::optional<std::string>("[General]\nsosta=1\n"));
}

// A program starting while a teacher saves reads the old profile or the new
// one, never half of either, and never finds none.
TEST_F(ClassFolder, AReaderNeverSeesHalfAProfile) {
    const std::string first = "[General]\n" + std::string(20000, ';') + "\nsosta=1\n";
    const std::string second = "[General]\n" + std::string(30000, '#') + "\nvoce=s\u00ec\n";
    std::string problem;
    ASSERT_TRUE(save(root, "Anna", first, problem));
    std::atomic<bool> saving{true};
    std::atomic<int> reads{0}, wrong{0};
    std::thread reader([&] {
        std::string why;
        while (saving || reads < 50) {
            const auto text = read(root, "Anna", why);
            if (!text || (*text != first && *text != second)) ++wrong;
            if (pupilsIn(root) != std::vector<std::string>{"Anna"}) ++wrong;
            ++reads;
        }
    });
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(save(root, "Anna", i % 2 ? first : second, problem)) << problem;
    saving = false;
    reader.join();
    EXPECT_EQ(wrong, 0) << "of " << reads << " reads";
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"Anna.conf"});
}

TEST(ProfileText, OnlyWhatDiffersFromTheDefaults) {
    EXPECT_EQ(textOf({}), "[General]\n");
    TeacherChoices c;
    c.scanStepMs = 1500;
    c.dwellMs = 1000;
    c.switches = {"F7"};
    c.highContrast = true;
    c.recordFolder = "/srv/altrove";  // never a profile's
    c.pupil = "Anna";
    const std::string text = textOf(c);
    EXPECT_EQ(text,
              "[General]\nscansione-automatica=1,5\nalto-contrasto=s\u00ec\nsosta=1\ninterruttore=F7\n");
    // Read back as a settings file, it gives the same choices.
    settings::SettingsFile file;
    file.path = "/c/alunni/Anna.conf";
    file.text = text;
    const settings::Outcome out = settings::choose({}, {file});
    EXPECT_TRUE(out.problems.empty());
    TeacherChoices expected = c;
    expected.recordFolder.clear();
    expected.pupil.clear();
    EXPECT_EQ(out.choices, expected);
}

// Highest first: the command line, the pupil's profile, the user's settings
// file, the system's, the program's defaults. A profile cannot move the
// pupil to another folder or another name.
TEST_F(ClassFolder, TheProfileBetweenTheCommandLineAndTheUsersFile) {
    std::string problem;
    ASSERT_TRUE(save(root, "Anna",
                     "[General]\nsosta=2\nregistro=/srv/altrove\nvoce=s\u00ec\nalunno=Zeno\npausa-dopo=300\n",
                     problem));
    settings::SettingsFile user, system;
    user.path = "/u/melvora.conf";
    user.text = "[General]\nsosta=3\nscala=2\ntempo-accettazione=100\nregistro=" + root + "\n";
    system.path = "/s/melvora.conf";
    system.text = "[General]\nvoce=no\nscala=3\ntempo-accettazione=200\npausa-dopo=800\nalto-contrasto=1\n";
    std::vector<std::string> notes;
    const settings::SettingsFile profile = settingsFileOf(root, "Anna", notes);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find("alunni/Anna.conf, riga 3: registro= ignorata"), std::string::npos) << notes[0];
    EXPECT_NE(notes[1].find("riga 5: alunno= ignorata"), std::string::npos) << notes[1];
    const settings::Outcome out = settings::choose({{"pausa-dopo", "500"}}, {profile, user, system});
    EXPECT_TRUE(out.problems.empty());

    struct Case {
        std::string_view key;
        std::string value;
        std::string source;
        int line;
    };
    const Case cases[] = {
        {"pausa-dopo", "500", "riga di comando", 0},          // the command line over the profile
        {"sosta", "2", pathOf(root, "Anna"), 2},              // the profile over the user's file
        {"voce", "s\u00ec", pathOf(root, "Anna"), 4},         // and over the system's
        {"scala", "2", "/u/melvora.conf", 3},                 // the user's file over the system's
        {"registro", root, "/u/melvora.conf", 5},             // never the profile's
        {"alto-contrasto", "s\u00ec", "/s/melvora.conf", 6},  // the system's over the defaults
        {"scansione-automatica", "no", "", 0},                // the default
    };
    const auto options = settings::choiceRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto at =
            std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.key == c.key; });
        ASSERT_NE(at, options.end());
        const auto i = static_cast<std::size_t>(at - options.begin());
        EXPECT_EQ(settings::shownValue(*at, out.choices), c.value);
        EXPECT_EQ(out.origins[i].source, c.source);
        EXPECT_EQ(out.origins[i].line, c.line);
    }
    EXPECT_EQ(out.choices.pupil, "");
}

}  // namespace
}  // namespace melvora::profiles

// A pupil's launcher: its Exec line, read back as a desktop reads it, gives
// the program exactly the class folder and the name, whatever they hold; its
// file name, title and folders.
#include "app/launcherentry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace melvora::launcher {
namespace {

// The Exec value as a desktop turns it into a command, by the Desktop Entry
// rules: first a string value's escapes (\s \n \t \r \\), then the quoting
// (blanks part the arguments; inside double quotes a backslash escapes only
// " ` $ and \; a reserved character outside quotes is an error), then the
// field codes (%% is a percent; any other is refused here, as the launcher
// uses none). Nothing, when the value breaks a rule.
std::optional<std::string> unescapedValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size()) return std::nullopt;
        switch (value[i]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                out += '\\', out += value[i];  // left to the quoting, which decides
        }
    }
    return out;
}

std::optional<std::vector<std::string>> commandOf(std::string_view value) {
    const auto text = unescapedValue(value);
    if (!text) return std::nullopt;
    constexpr std::string_view reserved = "\"'\\><~|&;$*?#()`";
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    for (std::size_t i = 0; i < text->size(); ++i) {
        const char c = (*text)[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inArgument) arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else if (c == '"') {
            inArgument = true;
            for (++i;; ++i) {
                if (i == text->size()) return std::nullopt;  // a quote left open
                const char q = (*text)[i];
                if (q == '"') break;
                if (q == '`' || q == '$') return std::nullopt;  // must be escaped
                if (q == '\\') {
                    if (++i == text->size()) return std::nullopt;
                    const char e = (*text)[i];
                    if (e != '"' && e != '`' && e != '$' && e != '\\') return std::nullopt;
                    current += e;
                } else {
                    current += q;
                }
            }
        } else if (reserved.find(c) != std::string_view::npos) {
            return std::nullopt;
        } else {
            inArgument = true;
            current += c;
        }
    }
    if (inArgument) arguments.push_back(current);
    for (std::string& a : arguments) {
        std::string plain;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != '%') {
                plain += a[i];
            } else if (i + 1 < a.size() && a[i + 1] == '%') {
                plain += '%';
                ++i;
            } else {
                return std::nullopt;  // a field code the desktop would replace
            }
        }
        a = plain;
    }
    return arguments;
}

std::string keyOf(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "<none>";
}

TEST(LauncherEntry, EveryNameReachesTheProgramUnchanged) {
    const std::vector<std::string> names = {
        "Anna Rossi",
        "Luca \"il piccolo\" Bianchi",
        "D'Amico Sara",
        "C:\\alunni\\Nina",
        "trailing backslash\\",
        "$HOME e ${PATH}",
        "100% brava %f %u %%",
        "`rm -rf ~` $(touch /tmp/x)",
        "  due  spazi  ",
        "a;b|c&d>e<f*g?h#i(j)k~l",
        "Niccolò Müller – 3ª B",
        "\\\\\\\"",
    };
    for (const std::string& name : names) {
        for (const std::string& folder :
             {std::string("/srv/classe 3B/registro"), std::string("/tmp/$x/`y`/%z\\")}) {
            SCOPED_TRACE(name + " in " + folder);
            const std::string text = textOf({"/opt/mel vora/bin/melvora", folder, name, "melvora"});
            const auto command = commandOf(keyOf(text, "Exec"));
            ASSERT_TRUE(command.has_value()) << keyOf(text, "Exec");
            EXPECT_EQ(*command, (std::vector<std::string>{"/opt/mel vora/bin/melvora", "--registro=" + folder,
                                                          "--alunno=" + name}));
            EXPECT_EQ(unescapedValue(keyOf(text, "Name")), "MELVORA \u2013 " + name);
        }
    }
}

TEST(LauncherEntry, TheQuotingOfOneArgument) {
    struct Case {
        const char* argument;
        const char* quoted;
    };
    const Case cases[] = {
        {"Anna", "\"Anna\""},   {"a\"b", "\"a\\\"b\""}, {"a`b$c", "\"a\\`b\\$c\""},
        {"a\\b", "\"a\\\\b\""}, {"50%", "\"50%%\""},    {"", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(quotedArgument(c.argument), c.quoted) << c.argument;
    // In the file a backslash inside quotes is four, a dollar two and one.
    EXPECT_EQ(execValue("melvora", {"a\\b", "$x"}), "\"melvora\" \"a\\\\\\\\b\" \"\\\\$x\"");
}

TEST(LauncherEntry, TheEntryItself) {
    const std::string text = textOf({"/usr/bin/melvora", "/srv/3b", "Anna Rossi", "melvora"});
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_EQ(keyOf(text, "Type"), "Application");
    EXPECT_EQ(keyOf(text, "Name"), "MELVORA \u2013 Anna Rossi");
    EXPECT_EQ(keyOf(text, "Exec"), "\"/usr/bin/melvora\" \"--registro=/srv/3b\" \"--alunno=Anna Rossi\"");
    EXPECT_EQ(keyOf(text, "Icon"), "melvora");
    EXPECT_EQ(keyOf(text, "Terminal"), "false");
    EXPECT_EQ(text.back(), '\n');
    // A name that begins with a blank keeps it in the title.
    EXPECT_EQ(keyOf(textOf({"/usr/bin/melvora", "/srv", " Ugo", "melvora"}), "Comment"),
              "Gli esercizi sulle frazioni di \\sUgo");
}

TEST(LauncherEntry, ALauncherKnowsItsPupilAndClass) {
    const std::string text = textOf({"/opt/x/melvora", "/srv/3b", "Anna \"$x\" Rossi", "melvora"});
    EXPECT_TRUE(startsPupil(text, "/srv/3b", "Anna \"$x\" Rossi"));
    EXPECT_FALSE(startsPupil(text, "/srv/3", "Anna \"$x\" Rossi"));
    EXPECT_FALSE(startsPupil(text, "/srv/3b", "Rossi"));
    EXPECT_FALSE(startsPupil(text, "/srv/3b", "Anna"));
    EXPECT_FALSE(startsPupil("[Desktop Entry]\nName=x\n", "/srv/3b", "Anna"));
}

TEST(LauncherEntry, FileNamesAreSafeAndNeverShared) {
    EXPECT_EQ(fileNameOf("Anna Rossi"), "melvora-Anna_20Rossi.desktop");
    EXPECT_EQ(fileNameOf("../../.bashrc"), "melvora-_2E_2E_2F_2E_2E_2F_2Ebashrc.desktop");
    EXPECT_EQ(fileNameOf("Niccol\u00f2"), "melvora-Niccol_C3_B2.desktop");
    const std::vector<std::string> close = {"Anna Rossi", "anna rossi", "Anna_Rossi", "Anna_20Rossi",
                                            "Anna-Rossi"};
    for (std::size_t i = 0; i < close.size(); ++i)
        for (std::size_t j = i + 1; j < close.size(); ++j)
            EXPECT_NE(fileNameOf(close[i]), fileNameOf(close[j])) << close[i] << " / " << close[j];
}

TEST(LauncherEntry, NamesThatCannotBeALaunchers) {
    EXPECT_EQ(problemWithName("Anna Rossi"), "");
    EXPECT_EQ(problemWithName("Niccol\u00f2 \u2013 3\u00aa"), "");
    EXPECT_NE(problemWithName(""), "");
    EXPECT_NE(problemWithName("   "), "");
    EXPECT_NE(problemWithName("Anna\nRossi"), "");
    EXPECT_NE(problemWithName("Anna\x7f"), "");
    EXPECT_NE(problemWithName("Anna \xff"), "");
    EXPECT_NE(problemWithName("Anna \xc3"), "");          // cut short
    EXPECT_NE(problemWithName("Anna \xc0\xaf"), "");      // an overlong slash
    EXPECT_NE(problemWithName("Anna \xed\xa0\x80"), "");  // half a UTF-16 pair
}

class LauncherFolders : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/launcher-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(home); }
    std::string home;
};

TEST_F(LauncherFolders, TheApplicationsFolder) {
    EXPECT_EQ(applicationsFolder("/data", "/home/anna"), "/data/applications");
    EXPECT_EQ(applicationsFolder(nullptr, "/home/anna"), "/home/anna/.local/share/applications");
    EXPECT_EQ(applicationsFolder("", "/home/anna"), "/home/anna/.local/share/applications");
    EXPECT_EQ(applicationsFolder("relative", "/home/anna"), "/home/anna/.local/share/applications");
}

TEST_F(LauncherFolders, TheDesktopFolder) {
    namespace fs = std::filesystem;
    EXPECT_EQ(desktopFolder("", home), std::nullopt);
    EXPECT_EQ(desktopFolder(home + "\n", home), std::nullopt);  // no desktop set up
    fs::create_directory(home + "/Desktop");
    EXPECT_EQ(desktopFolder("", home), home + "/Desktop");
    EXPECT_EQ(desktopFolder(home + "/\n", home), home + "/Desktop");
    fs::create_directory(home + "/Scrivania");
    EXPECT_EQ(desktopFolder("", home), home + "/Scrivania");
    fs::create_directory(home + "/Banco");
    EXPECT_EQ(desktopFolder(home + "/Banco\n", home), home + "/Banco");
    EXPECT_EQ(desktopFolder(home + "/Inesistente\n", home), home + "/Scrivania");
}

TEST_F(LauncherFolders, WritingALauncher) {
    std::string problem;
    const std::string path = home + "/new/applications/melvora-Anna.desktop";
    ASSERT_TRUE(writeFile(path, "first\n", false, problem)) << problem;
    struct stat first {};
    ASSERT_EQ(stat(path.c_str(), &first), 0);
    // A launcher names a pupil and their class: it is this account's alone.
    EXPECT_EQ(first.st_mode & 0777, 0600u);
    ASSERT_TRUE(writeFile(path, "second\n", true, problem)) << problem;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "second\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Nothing else is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(home + "/new/applications"))
        ++files;
    EXPECT_EQ(files, 1);
    // A folder that cannot be made: a file stands where it should be.
    std::ofstream(home + "/blocked") << "x";
    EXPECT_FALSE(writeFile(home + "/blocked/melvora-Anna.desktop", "x", false, problem));
    EXPECT_NE(problem.find(home + "/blocked"), std::string::npos) << problem;
}

}  // namespace
}  // namespace melvora::launcher

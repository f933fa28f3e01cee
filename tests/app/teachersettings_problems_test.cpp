// The problems found in the settings: how many are shown, and that every byte shown is printable.
#include <gtest/gtest.h>

#include <random>

#include "app/teachersettings.h"
#include "app/teachersettingsfixture.h"

namespace melvora::settings::settingstest {
namespace {

TEST(TeacherSettings, AHandfulOfProblemsThenTheirCount) {
    // Each key is different and none is a known option, so the file yields many separate problems.
    // The longest line, "k99999=1" with its line break, is 9 bytes; since a line is added only
    // while the text is more than 16 bytes short of maxFileBytes, the text never reaches that
    // limit.
    std::string text;
    for (int i = 0; i < 100000 && text.size() < maxFileBytes - 16; ++i)
        text += "k" + std::to_string(i) + "=1\n";
    const Outcome out = choose({}, {file("/u", text)});
    const auto lines = startupProblems(out.problems);
    // This has to be an ASSERT: the checks below call back(), which is undefined on an empty
    // vector.
    ASSERT_EQ(lines.size(), problemsShown + 1);
    // The closing line counts only what is left out. With 100 problems and 5 shown, for example,
    // it would say "altri 95 problemi".
    const std::string more = "altri " + std::to_string(out.problems.size() - problemsShown) + " problemi";
    EXPECT_NE(lines.back().find(more), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("melvora --impostazioni"), std::string::npos);

    // A list that fits comes back unchanged, without a closing line. One problem over the limit
    // gets the singular wording, which the plural check above would not cover.
    EXPECT_EQ(startupProblems({"a", "b"}), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(
        startupProblems(std::vector<std::string>(problemsShown + 1, "x")).back().find("un altro problema") !=
            std::string::npos,
        true);
    EXPECT_EQ(settingsNote({}), "");
    EXPECT_EQ(settingsNote({"a"}), "Impostazioni: un problema");
    EXPECT_EQ(settingsNote({"a", "b", "c"}), "Impostazioni: 3 problemi");
}

TEST(TeacherSettings, EveryByteShownIsPrintable) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // Valid UTF-8 letters and emoji pass through, while control bytes and broken sequences become
    // \xNN, byte by byte. So do well-formed characters that act on the display, such as C2 9B and
    // E2 80 AE. The split literals are needed because a hex escape takes every hex digit after it,
    // so "\x9B2J" would read the 2 as part of the number. The string with a zero byte needs its
    // length 3, or it would end at "a".
    const Case cases[] = {
        {"voce", "voce"},
        {"s\u00ec, pi\u00f9", "s\u00ec, pi\u00f9"},
        {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},
        {"a\x1b[31mb", "a\\x1B[31mb"},
        {"\a\b\t\r\n", "\\x07\\x08\\x09\\x0D\\x0A"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x7f", "\\x7F"},
        {"\xC2\x9B"
         "2J",
         "\\xC2\\x9B2J"},
        {"\xFF\xFE", "\\xFF\\xFE"},
        {"\xC0\xAF", "\\xC0\\xAF"},
        {"\xE2\x80", "\\xE2\\x80"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"ab\xE2\x80\xAE"
         "cd",
         "ab\\xE2\\x80\\xAEcd"},
        {std::string(70, 'x'), std::string(60, 'x') + "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
    // The limit counts the kept characters and the dots come on top: 3 gives six characters here,
    // and the default turns 70 into 60 plus three.
    EXPECT_EQ(printable("abcdef", 3), "abc...");
}

// Files made of the pieces a settings file is made of, and of stray bytes:
// whatever they hold, every problem is one printable line, every choice is
// one the options allow, and the report shows nothing that drives a terminal.
TEST(TeacherSettings, NoFileCanPutAControlByteOnTheScreenOrAChoiceOutOfRange) {
    // The 90 k's exceed the default cut of printable, so shortened names are exercised too.
    const std::vector<std::string> pieces = {"voce",
                                             "scala",
                                             "scansione-automatica",
                                             "=",
                                             "[",
                                             "]",
                                             "Generale",
                                             "General",
                                             "Altro",
                                             "\n",
                                             "\r\n",
                                             " ",
                                             "\"",
                                             ";",
                                             "#",
                                             "s\u00ec",
                                             "no",
                                             "1,5",
                                             "2",
                                             "0000001",
                                             "\xEF\xBB\xBF",
                                             "\x1b[2J",
                                             "\x07",
                                             "\xC2\x9B",
                                             "\xE2\x80\xAE",
                                             "\xFF",
                                             "\xC0",
                                             std::string(1, '\0'),
                                             std::string(90, 'k')};
    // A fixed seed, with plain remainders instead of a library distribution, gives the same files
    // on every run and platform, so a failing round can be repeated.
    std::mt19937 random(20261225);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // From 0 to 39 pieces, so empty files occur as well.
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            // About one step in eight adds a raw byte, which can break a key or a multi-byte
            // character in places the whole pieces would not.
            if (random() % 8 == 0)
                text += static_cast<char>(random() % 256);
            else
                text += pieces[random() % pieces.size()];
        }
        const std::vector<SettingsFile> files = {file("/u/melvora.conf", text)};
        const Outcome out = choose({}, files);
        for (const std::string& p : out.problems) ASSERT_FALSE(hasControlBytes(p)) << printable(text, 400);
        for (const std::string& line : startupProblems(out.problems)) ASSERT_FALSE(hasControlBytes(line));
        const std::string report = settingsReport(out, files);
        // The report has many lines, so the line break is allowed here, unlike in a single
        // problem. Without the cast, bytes from 0x80 up would be negative where char is signed and
        // would wrongly count as below 0x20.
        ASSERT_TRUE(std::none_of(report.begin(), report.end(), [](char ch) {
            const auto u = static_cast<unsigned char>(ch);
            return ch != '\n' && (u < 0x20 || u == 0x7f);
        })) << printable(text, 400);
        const TeacherChoices& c = out.choices;
        // Zero is accepted beside the range; otherwise 500 to 10000 ms matches the 0,5 to 10 of
        // the option, and 100 to 300 percent matches 1 to 3.
        ASSERT_TRUE(c.scanStepMs == 0 || (c.scanStepMs >= 500 && c.scanStepMs <= 10000)) << c.scanStepMs;
        ASSERT_TRUE(c.scalePercent >= 100 && c.scalePercent <= 300) << c.scalePercent;
        // The same bytes serve as an option name and as the argument after it. An empty text is
        // fine: substr(0, 30) gives an empty string and the option is just "--".
        const CommandLine line = parseCommandLine({"--" + text.substr(0, 30), text});
        ASSERT_FALSE(hasControlBytes(line.error)) << printable(text, 400);
    }
}

}  // namespace
}  // namespace melvora::settings::settingstest

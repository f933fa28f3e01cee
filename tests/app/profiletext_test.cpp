// One choice of a profile changed over the text on the disk: every other
// line stays as it was, so that a second teacher's change made meanwhile,
// and a teacher's own comments, are never written over.
#include "app/profiletext.h"

#include <gtest/gtest.h>

namespace melvora::profiles {
namespace {

// Passes small profile texts through withValue and compares the whole result, then reads the key
// back with valueIn, so that the writer and the reader must agree on which line holds a key. Each
// row of the table gives a text, a key, a new value (or nullopt to take the key out) and the text
// expected. A second test tries valueIn alone, on texts that withValue has not touched.
struct Merge {
    const char* why;
    const char* before;
    const char* key;
    std::optional<const char*> value;
    const char* after;
};

TEST(ProfileMerge, OneChoiceChangedEveryOtherLineKept) {
    const Merge cases[] = {
        {"an empty profile gets its section", "", "voce", "s\u00ec", "[General]\nvoce=s\u00ec\n"},
        {"a new key beside the others", "[General]\nscala=150\n", "voce", "s\u00ec",
         "[General]\nscala=150\nvoce=s\u00ec\n"},
        {"a key replaced where it stands", "[General]\nvoce=no\nscala=150\n", "voce", "s\u00ec",
         "[General]\nvoce=s\u00ec\nscala=150\n"},
        {"another teacher's line stays", "[General]\nscala=150\ndwell=800\n", "scala", "200",
         "[General]\nscala=200\ndwell=800\n"},
        {"a key taken out", "[General]\nvoce=s\u00ec\nscala=150\n", "voce", std::nullopt,
         "[General]\nscala=150\n"},
        {"a key taken out that is not there", "[General]\nscala=150\n", "voce", std::nullopt,
         "[General]\nscala=150\n"},
        {"a key written twice by hand becomes one line", "[General]\nvoce=no\nscala=1\nVoce = no\n", "voce",
         "s\u00ec", "[General]\nvoce=s\u00ec\nscala=1\n"},
        {"comments and blank lines stay", "; di Anna\n[Generale]\n# grande\nscala=150\n\n", "voce", "no",
         "; di Anna\n[Generale]\n# grande\nscala=150\nvoce=no\n\n"},
        {"lines before any section are general", "scala=150", "voce", "no", "scala=150\nvoce=no\n"},
        {"a key of another section is not this one", "[General]\nscala=1\n[Altro]\nvoce=x\n", "voce", "no",
         "[General]\nscala=1\nvoce=no\n[Altro]\nvoce=x\n"},
        {"a text ending in another section", "[Altro]\nx=1\n", "voce", "no",
         "[Altro]\nx=1\n[General]\nvoce=no\n"},
        {"Windows line ends stay", "[General]\r\nscala=150\r\n", "scala", "200", "[General]\r\nscala=200\n"},
    };
    for (const Merge& c : cases) {
        const std::optional<std::string_view> value =
            c.value ? std::optional<std::string_view>(*c.value) : std::nullopt;
        // The whole text is compared, so a lost comment or blank line fails too. With voce=no,
        // scala=1 and "Voce = no", setting voce leaves one line where the first stood: keys match
        // whatever their case and the spaces around "=".
        EXPECT_EQ(withValue(c.before, c.key, value), c.after) << c.why;
        // After a removal this must find nothing, so no second copy of the key may be left behind
        // in its section.
        EXPECT_EQ(valueIn(withValue(c.before, c.key, value), c.key),
                  c.value ? std::optional<std::string>(*c.value) : std::nullopt)
            << c.why;
    }
}

TEST(ProfileMerge, TheValueReadIsTheFirstOfItsSection) {
    EXPECT_EQ(valueIn("[General]\n  Voce =  s\u00ec \nvoce=no\n", "voce"), "s\u00ec");
    EXPECT_EQ(valueIn("[Altro]\nvoce=no\n", "voce"), std::nullopt);
    // The three bytes are the UTF-8 byte order mark. Unless it is skipped, it becomes part of the
    // first key and voce is not found.
    EXPECT_EQ(valueIn("\xEF\xBB\xBFvoce=no\n", "voce"), "no");
}

}  // namespace
}  // namespace melvora::profiles

// The one rule of pupils' names: what shows nothing, turns the text around
// or reads as an option is refused; every name a teacher writes is taken.
#include "common/pupilname.h"

#include <gtest/gtest.h>

namespace melvora::names {
namespace {

TEST(PupilName, TheRuleAsATable) {
    struct Case {
        const char* name;
        const char* problem;  // empty: taken
    };
    const Case cases[] = {
        {"Anna Rossi", ""},
        {"Niccol\u00f2 D'Amico", ""},
        {"\u0110or\u0111e \u00c9mile Zo\u00eb", ""},
        {"\u674e\u660e", ""},              // 李明
        {"\u0645\u062d\u0645\u062f", ""},  // an Arabic name, written right to left by itself
        {"Anna-Maria De Luca", ""},        // a dash inside is a name's
        {"Jos\u00e9 \u2013 3\u00aa B", ""},
        {"", "il nome dell'alunno \u00e8 vuoto"},
        {"  \t", "il nome dell'alunno \u00e8 vuoto"},
        {"-Anna", "il nome dell'alunno non pu\u00f2 cominciare con \"-\""},
        {"--registro=/tmp", "il nome dell'alunno non pu\u00f2 cominciare con \"-\""},
        {"Anna\nRossi", "il nome dell'alunno contiene un carattere di controllo"},
        {"Anna\x7f", "il nome dell'alunno contiene un carattere di controllo"},
        {"Anna\u0085", "il nome dell'alunno contiene un carattere di controllo"},  // C1
        {"An\u200bna", "il nome dell'alunno contiene un carattere che non si vede (U+200B)"},
        {"Anna\u200f", "il nome dell'alunno contiene un carattere che non si vede (U+200F)"},
        {"\u202eannA", "il nome dell'alunno contiene un carattere che non si vede (U+202E)"},
        {"Anna\u00ad", "il nome dell'alunno contiene un carattere che non si vede (U+00AD)"},
        {"Anna\u2066", "il nome dell'alunno contiene un carattere che non si vede (U+2066)"},
        {"\ufeffAnna", "il nome dell'alunno contiene un carattere che non si vede (U+FEFF)"},
        {"Anna\u2028", "il nome dell'alunno contiene un carattere che non si vede (U+2028)"},
        {"Anna\u034f", "il nome dell'alunno contiene un carattere che non si vede (U+034F)"},
        {"Anna\ufe0f", "il nome dell'alunno contiene un carattere che non si vede (U+FE0F)"},
        {"Anna\U000E0041", "il nome dell'alunno contiene un carattere che non si vede (U+E0041)"},
        {"Anna\u0600", "il nome dell'alunno contiene un carattere che non si vede (U+0600)"},
        {"Anna \xff", "il nome dell'alunno contiene caratteri non validi"},
        {"Anna \xc3", "il nome dell'alunno contiene caratteri non validi"},              // cut short
        {"Anna \xc0\xaf", "il nome dell'alunno contiene caratteri non validi"},          // an overlong slash
        {"Anna \xed\xa0\x80", "il nome dell'alunno contiene caratteri non validi"},      // half a UTF-16 pair
        {"Anna \xf4\x90\x80\x80", "il nome dell'alunno contiene caratteri non validi"},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(problemWithName(c.name), c.problem) << c.name;
}

// Every format character of Unicode (category Cf) is refused; the letters
// and marks around them are not.
TEST(PupilName, EveryFormatCharacterShowsNothing) {
    const char32_t format[] = {
        0x00AD,  0x0600,  0x0601,  0x0602,  0x0603,  0x0604,  0x0605,  0x061C,  0x06DD,  0x070F, 0x0890,
        0x0891,  0x08E2,  0x180E,  0x200B,  0x200C,  0x200D,  0x200E,  0x200F,  0x202A,  0x202B, 0x202C,
        0x202D,  0x202E,  0x2060,  0x2061,  0x2062,  0x2063,  0x2064,  0x2066,  0x2067,  0x2068, 0x2069,
        0x206A,  0x206B,  0x206C,  0x206D,  0x206E,  0x206F,  0xFEFF,  0xFFF9,  0xFFFA,  0xFFFB, 0x110BD,
        0x110CD, 0x13430, 0x1343F, 0x1BCA0, 0x1BCA3, 0x1D173, 0x1D17A, 0xE0001, 0xE0020, 0xE007F};
    for (const char32_t c : format) EXPECT_TRUE(isInvisible(c)) << std::hex << static_cast<unsigned>(c);
    for (const char32_t c : {U'a', U'\u00e8', U'\u0300', U'\u0627', U'\u674e', U'\u2013', U' ', U'\''})
        EXPECT_FALSE(isInvisible(c)) << std::hex << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace melvora::names

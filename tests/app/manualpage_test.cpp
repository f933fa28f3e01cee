// The manual page is made from the table of choices: every choice is in it
// with its value's name and its explanation, roff-escaped, and so is its
// line of the settings file's example.
#include "app/manualpage.h"

#include <gtest/gtest.h>

#include "app/choicetable.h"

namespace melvora::settings {
namespace {

TEST(ManualPage, EveryChoiceIsInThePageWithItsWords) {
    const std::string page = manualPage(".SH OPZIONI\n@SCELTE@\n.SH FILE\n.nf\n@ESEMPIO@\n.fi\n");
    EXPECT_EQ(page.find('@'), std::string::npos) << page;
    EXPECT_TRUE(page.starts_with(".SH OPZIONI\n.TP\n"));
    EXPECT_TRUE(page.ends_with("codice=A07\n.fi\n")) << page;
    for (const Choice& row : choiceRows()) {
        SCOPED_TRACE(std::string(row.key));
        const std::string option = "\\-\\-" + roff(row.key);
        EXPECT_NE(page.find(row.isYesNo() ? ".BR " + option + " [ =s\\(`i | no ]\n"
                                          : ".BI " + option + " \" " + roff(row.valueName) + "\"\n"),
                  std::string::npos);
        EXPECT_NE(page.find("\n" + roff(row.explanation) + "\n"), std::string::npos);
        EXPECT_NE(page.find("\n" + roff(row.example) + "\n"), std::string::npos);
    }
}

TEST(ManualPage, RoffShowsTheTextAsWritten) {
    struct Case {
        const char* text;
        const char* roff;
    };
    const Case cases[] = {
        {"--voce=no", "\\-\\-voce=no"},
        {"pi\u00f9 \u00e8 s\u00ec, perch\u00e9", "pi\\(`u \\(`e s\\(`i, perch\\('e"},
        {"a\\b", "a\\eb"},
        {".inizio", "\\&.inizio"},
        {"'inizio", "\\&'inizio"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(roff(c.text), c.roff) << c.text;
    // With no mark, the page is left as it is.
    EXPECT_EQ(manualPage(".SH NOME\nmelvora\n"), ".SH NOME\nmelvora\n");
}

}  // namespace
}  // namespace melvora::settings

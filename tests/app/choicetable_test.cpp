// The table of choices: every row is taken, shown and refused the same way
// by the command line, the files and the teacher's window.
#include "app/choicetable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/teachersettings.h"
#include "common/languages.h"
#include "common/pupilname.h"

namespace melvora::settings {
namespace {

bool hasControlBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

SettingsFile file(const char* path, std::string text) {
    SettingsFile f;
    f.path = path;
    f.text = std::move(text);
    return f;
}

const Places places{"/home/anna", "/home/anna/.local/share/melvora"};

// Every row of the table: its example in a file is taken without a word and
// changes the choices; the value it then shows is one it takes back to the
// same choices; its default is what it shows when nobody chose, and taking
// it changes nothing.
TEST(ChoiceTable, EveryChoiceRoundTripsItsExampleShownValueAndDefault) {
    for (const Choice& row : choiceRows()) {
        SCOPED_TRACE(std::string(row.key));
        const Outcome out =
            choose({}, {file("/u", "[Generale]\n" + std::string(row.example) + "\n")}, places);
        EXPECT_TRUE(out.problems.empty());
        EXPECT_NE(out.choices, TeacherChoices{}) << row.example << " changes nothing";
        EXPECT_EQ(out.origins[indexOf(row)].line, 2);
        const std::string shown = shownValue(row, out.choices);
        TeacherChoices back;
        EXPECT_EQ(takeValue(row, shown, back, places), "") << row.key << " shows " << shown;
        EXPECT_EQ(back, out.choices) << row.key << " shows " << shown;

        TeacherChoices defaults;
        EXPECT_EQ(shownValue(row, defaults), row.defaultValue);
        EXPECT_EQ(takeValue(row, row.defaultValue, defaults, places), "");
        EXPECT_EQ(defaults, TeacherChoices{});
        EXPECT_EQ(findChoice(row.key), &row);
    }
}

// What the teacher's window reads of each row, and what it says of a value
// a row refuses: one printable Italian line naming the value and what the
// row takes, with nothing changed.
TEST(ChoiceTable, EveryChoiceHasItsWordsAndRefusesNonsenseInItalian) {
    std::vector<std::string_view> keys;
    for (const Choice& row : choiceRows()) {
        SCOPED_TRACE(std::string(row.key));
        EXPECT_FALSE(row.label.empty());
        EXPECT_FALSE(row.explanation.empty());
        EXPECT_EQ(row.explanation.find('\n'), std::string_view::npos);
        EXPECT_FALSE(allowedValues(row).empty());
        EXPECT_TRUE(row.example.starts_with(std::string(row.key) + "="));
        EXPECT_EQ(std::ranges::count(keys, row.key), 0) << "a key given twice";
        keys.push_back(row.key);
        for (const char* nonsense : {"\x1b[2J", "", "relativa/cartella"}) {
            if (row.kind == ChoiceKind::Name && std::string_view(nonsense) == "relativa/cartella") continue;
            TeacherChoices c;
            const std::string wrong = takeValue(row, nonsense, c, places);
            if (row.kind == ChoiceKind::Name) {
                // A name is refused in the one rule's words, as everywhere.
                EXPECT_NE(wrong.find("non va bene: " + names::problemWithName(nonsense)), std::string::npos)
                    << wrong;
            } else {
                EXPECT_NE(wrong.find("non va bene: serv"), std::string::npos) << wrong;
                EXPECT_NE(wrong.find(allowedValues(row)), std::string::npos) << wrong;
            }
            EXPECT_FALSE(hasControlBytes(wrong)) << wrong;
            EXPECT_EQ(c, TeacherChoices{});
        }
    }
}

// The verb agrees with what is needed: one number, one name, but the seconds.
TEST(ChoiceTable, WhatAChoiceNeedsIsSaidInGoodItalian) {
    struct Case {
        std::vector<std::string> arguments;
        const char* said;
    };
    const Case cases[] = {
        {{"--scala", "9"}, "\"9\" non va bene: serve un numero da 1 a 3"},
        {{"--scala"}, "manca il valore dopo --scala: serve un numero"},
        {{"--alunno"}, "manca il valore dopo --alunno: serve il nome dell'alunno"},
        {{"--voce=forse"}, "non va bene: serve s\u00ec oppure no"},
        {{"--registro", "cartella"}, "non va bene: serve s\u00ec, no oppure il percorso"},
        {{"--sosta", "9"}, "non va bene: servono i secondi di sosta"},
        {{"--interruttore", "F99"}, "non va bene: servono uno o due nomi"},
        {{"--pausa-dopo", "-1"}, "non va bene: servono i millisecondi"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_NE(line.error.find(c.said), std::string::npos) << line.error;
    }
}

// The pupil's language: a code of the languages offered, in any case, kept
// as the program writes it; any other code refused in Italian with the codes
// offered, so the teacher knows what to write.
TEST(ChoiceTable, TheLanguageIsOneOfTheCodesOfferedAndAnyOtherIsRefused) {
    const Choice& row = *findChoice(languageKey);
    for (const LanguageInfo& info : languages())
        EXPECT_NE(allowedValues(row).find(std::string(info.code)), std::string::npos) << info.code;
    struct Case {
        const char* written;
        const char* taken;
    };
    for (const Case& c : {Case{"en", "en"}, Case{"ZH", "zh"}, Case{" uk ", "uk"}, Case{"it", "it"}}) {
        TeacherChoices choices;
        EXPECT_EQ(takeValue(row, c.written, choices, places), "") << c.written;
        EXPECT_EQ(choices.language, c.taken);
    }
    for (const char* wrong : {"fr", "english", "e", "zh-CN", "it,en"}) {
        const CommandLine line = parseCommandLine({"--lingua", wrong});
        EXPECT_NE(
            line.error.find("non va bene: serve il codice di una lingua tra it, en, ro, sq, ar, zh e uk"),
            std::string::npos)
            << line.error;
    }
    EXPECT_EQ(parseCommandLine({"--lingua", "ro"}).error, "");
}

}  // namespace
}  // namespace melvora::settings

namespace melvora::settings {
namespace {

// The days of the checks, the practice and the denominators opened again:
// what each takes, as it keeps it, and what it refuses.
TEST(ChoiceTable, DaysWordsAndReopenedDenominators) {
    struct Case {
        std::string_view key;
        const char* text;
        bool taken;
        const char* shown;  // after taking it
    };
    const std::vector<Case> cases = {
        {checkDaysKey, "31/10/2026,15/02/2027, 2027-06-30", true, "31/10/2026,15/02/2027,30/06/2027"},
        {checkDaysKey, "15/02/2027,31/10/2026,31/10/2026", true, "31/10/2026,15/02/2027"},
        {checkDaysKey, "no", true, "no"},
        {checkDaysKey, "31/02/2027", false, ""},
        {checkDaysKey, "31/10/2026,", false, ""},
        {checkDaysKey, "", false, ""},
        {practiceKey, "adattiva", true, "adattiva"},
        {practiceKey, " casuale ", true, "casuale"},
        {practiceKey, "adaptive", false, ""},
        {reopenedKey, "7:20/03/2026,4:2026-03-18", true, "4:18/03/2026,7:20/03/2026"},
        {reopenedKey, "7:20/03/2026,7:01/03/2026", true, "7:20/03/2026"},
        {reopenedKey, "no", true, "no"},
        {reopenedKey, "1:20/03/2026", false, ""},
        {reopenedKey, "10:20/03/2026", false, ""},
        {reopenedKey, "7:32/03/2026", false, ""},
        {reopenedKey, "7", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        const Choice* row = findChoice(c.key);
        ASSERT_NE(row, nullptr);
        TeacherChoices choices;
        const std::string wrong = takeValue(*row, c.text, choices, places);
        EXPECT_EQ(wrong.empty(), c.taken) << wrong;
        if (c.taken) {
            EXPECT_EQ(shownValue(*row, choices), c.shown);
        } else {
            EXPECT_EQ(choices, TeacherChoices{});
        }
    }
}

// A pupil's code stands for the name where others may read it: letters,
// digits and a few signs, short, never an option, never a yes or no.
TEST(ChoiceTable, APupilsCodeSaysNothingButItself) {
    const Choice& row = *findChoice("codice");
    struct Case {
        const char* typed;
        const char* code;  // nullptr: refused
    };
    const Case cases[] = {
        {"A07", "A07"},
        {" pei-2025_3.b ", "pei-2025_3.b"},
        {"no", ""},
        {"12345678901234567890", "12345678901234567890"},
        {"123456789012345678901", nullptr},
        {"", nullptr},
        {"-A07", nullptr},
        {"A 07", nullptr},
        {"Anna\u00e8", nullptr},
        {"s\u00ec", nullptr},
        {"A07;", nullptr},
        {"A/07", nullptr},
    };
    for (const Case& c : cases) {
        TeacherChoices choices;
        choices.code = "prima";
        const std::string wrong = takeValue(row, c.typed, choices, {});
        if (c.code) {
            EXPECT_EQ(wrong, "") << c.typed;
            EXPECT_EQ(choices.code, c.code) << c.typed;
            EXPECT_EQ(shownValue(row, choices), *c.code ? c.code : "no");
        } else {
            EXPECT_NE(wrong, "") << c.typed;
            EXPECT_EQ(choices.code, "prima") << c.typed;
        }
    }
}

}  // namespace
}  // namespace melvora::settings

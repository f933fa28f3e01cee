// What a screen reader is given to say for the keys: captions as words, and
// a description for every key whose caption is a symbol.
#include "common/spokentext.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/infolayout.h"
#include "app/startlayout.h"
#include "exercise1/exercise1layout.h"
#include "exercise2/exercise2layout.h"
#include "screen/screenlayout.h"

namespace melvora {
namespace {

// A caption is joined only when single letters alternate with single spaces; the first letter
// stays a capital and the rest are lowered, so "C h i u d i" gives "Chiudi" and "A B" gives "Ab".
// The other captions must come back unchanged, double and trailing spaces included: tidying those
// is left to spokenName.
TEST(SpokenCaption, LetterSpacedCaptionsReadAsTheirWordOthersStayAsTheyAre) {
    const struct {
        const char* caption;
        const char* spoken;
    } cases[] = {
        {"E S C I ", "Esci"},
        {"C h i u d i", "Chiudi"},
        {" S I ", "Si"},
        {"Esci", "Esci"},
        {"Numeratore -->  ", "Numeratore -->  "},
        {"COSTRUIRE LA  RAPPRESENTAZIONE  GRAFICA", "COSTRUIRE LA  RAPPRESENTAZIONE  GRAFICA"},
        {"Nuova frazione", "Nuova frazione"},
        {"+", "+"},
        {"A B", "Ab"},
        {"A", "A"},
        {"A  B", "A  B"},    // two spaces: two words, not a spelled word
        {"1 2 3", "1 2 3"},  // digits are not letters of a word
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(spokenCaption(c.caption), c.spoken) << '"' << c.caption << '"';
}

// Proper fractions with small denominators are said in words; 3/12, 12/5 and 1/1 fall back to
// digits around "su". A numerator of one takes the singular ("un quinto"), zero takes the plural
// ("zero quarti"), and a zero denominator still gives text.
TEST(SpokenFraction, FractionsAreSaidAsInClass) {
    const struct {
        int n, d;
        const char* said;
    } cases[] = {
        {1, 2, "un mezzo"},       {2, 3, "due terzi"},    {3, 4, "tre quarti"}, {1, 5, "un quinto"},
        {4, 5, "quattro quinti"}, {5, 6, "cinque sesti"}, {1, 7, "un settimo"}, {7, 8, "sette ottavi"},
        {8, 9, "otto noni"},      {0, 4, "zero quarti"},  {3, 12, "3 su 12"},   {12, 5, "12 su 5"},
        {1, 1, "1 su 1"},         {1, 0, "1 su 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(fractionWords(c.n, c.d), c.said) << c.n << "/" << c.d;
}

// With zero parts the coloured clause is dropped altogether, while zero coloured parts are said as
// "nessuna". Noun and adjective each follow their own count. Nine is still a word; 11 and 12 are
// digits.
TEST(SquareDescription, PartsAndColouredPartsAsTheyAreSeen) {
    const struct {
        int parts, coloured;
        const char* said;
    } cases[] = {
        {0, 0, "non diviso in parti"},
        {2, 0, "diviso in due parti, nessuna colorata"},
        {5, 1, "diviso in cinque parti, una colorata"},  // parts are feminine: "una", not "uno"
        {5, 2, "diviso in cinque parti, due colorate"},
        {9, 9, "diviso in nove parti, nove colorate"},
        {1, 0, "diviso in una parte, nessuna colorata"},
        {12, 11, "diviso in 12 parti, 11 colorate"},
    };
    for (const auto& c : cases) EXPECT_EQ(squareDescription(c.parts, c.coloured), c.said);
}

// Unlike spokenCaption, which hands "Numeratore -->  " back untouched, spokenName drops the arrow
// and the spaces at the ends and narrows inner double spaces to one. "SI" and " S I " both end as
// the accented word.
TEST(SpokenName, KeysAreNamedAsTheyAreSaidNotSpelled) {
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {
        {"+", "pi\u00f9"},
        {"-", "meno"},
        {"SI", "s\u00ec"},
        {" S I ", "s\u00ec"},
        {"NO", "no"},
        {"Numeratore -->  ", "Numeratore"},
        {"Denominatore-->", "Denominatore"},
        {"E S C I ", "Esci"},
        {"Nuova frazione", "Nuova frazione"},
        {"COSTRUIRE LA  RAPPRESENTAZIONE  GRAFICA", "COSTRUIRE LA RAPPRESENTAZIONE GRAFICA"},
        {"7", "7"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(spokenName(c.caption), c.name) << '"' << c.caption << '"';
}

// A voice spells what it cannot read as a word: a symbol ("trattino"), or a
// name of two or three capitals alone, read as an abbreviation ("esse i").
bool spelledByAVoice(const std::string& name) {
    if (name.find_first_of("+-<>/") != std::string::npos) return true;
    // The length is in bytes, and the flag starts true only for two or three: "NO" is reported and
    // "no" is not, while a single capital or a long word in capitals passes.
    bool capitals = name.size() >= 2 && name.size() <= 3;
    // The cast matters for accented names: a byte of a UTF-8 letter may be negative as a plain
    // char, which isupper does not accept.
    for (char c : name) capitals = capitals && std::isupper(static_cast<unsigned char>(c));
    return capitals;
}

TEST(SpokenName, NoKeyOfAnyWindowIsSpelled) {
    const auto check = [](std::span<const ControlSpec> rows) {
        for (const ControlSpec& row : rows) {
            if (row.kind != ControlKind::OptionKey && row.kind != ControlKind::PushButton) continue;
            const std::string name = spokenName(row.text);
            EXPECT_FALSE(spelledByAVoice(name)) << row.name << ": \"" << name << '"';
            // An empty name holds no symbol and is too short to count as capitals, so the check
            // above would let it through.
            EXPECT_FALSE(name.empty()) << row.name;
        }
    };
    check(exercise1layout::keypad);
    check(exercise2layout::keypad);
    check(startlayout::controls);
    check(infolayout::istruzioniControls);
    check(infolayout::autoreControls);
    check(screenlayout::controls(screenlayout::exercise1));
    check(screenlayout::controls(screenlayout::exercise2));
}

// Only the first letter stays a capital, and the colon does not start a new one. The expected
// sentences are spelled out, so rewording label10 of either exercise means changing this table
// too.
TEST(SpokenLine, ATaskInCapitalsIsReadAsASentence) {
    const struct {
        std::string_view line;
        const char* said;
    } cases[] = {
        {screenlayout::exercise1.label10, "Compito: scrivi il valore delle parti colorate"},
        {screenlayout::exercise2.label10, "Compito: costruisci la rappresentazione grafica"},
        {"  ", ""},
        {"ABC", "Abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(spokenLine(c.line), c.said) << '"' << c.line << '"';
}

bool symbolCaption(std::string_view caption) {
    // One ASCII letter or digit is enough to make a caption readable: "Numeratore -->" is no
    // symbol, "+" is.
    for (char c : caption)
        if (std::isalnum(static_cast<unsigned char>(c))) return false;
    // An empty caption is not a symbol either, so a key without one is not asked for a
    // description.
    return !caption.empty();
}

TEST(KeyDescriptions, EveryKeyWithASymbolCaptionSaysWhatItDoes) {
    const auto check = [](std::span<const ControlSpec> rows) {
        for (const ControlSpec& row : rows) {
            if (row.kind != ControlKind::OptionKey && row.kind != ControlKind::PushButton) continue;
            if (symbolCaption(row.text)) {
                EXPECT_FALSE(row.description.empty()) << row.name;
            }
        }
    };
    check(exercise1layout::keypad);
    check(exercise2layout::keypad);
    check(startlayout::controls);
    check(infolayout::istruzioniControls);
    check(infolayout::autoreControls);
    check(screenlayout::controls(screenlayout::exercise1));
}

std::string descriptionOf(std::string_view name) {
    for (const ControlSpec& row : exercise2layout::keypad)
        if (row.name == name) return std::string(row.description);
    // An unknown name gives empty text, in which the words searched for below cannot be found, so
    // renaming a key fails the test instead of slipping by.
    return {};
}

// The two "+" and the two "-" of exercise 2 look alike: what is said of them
// tells them apart by what they change and by their row.
TEST(KeyDescriptions, ExerciseTwoPlusAndMinusKeysAreToldApartByRowAndAction) {
    const struct {
        const char* key;
        const char* says;
        const char* row;
    } cases[] = {
        {"Option2(1)", "in pi\u00f9", "denominatore"},
        {"Option2(2)", "in meno", "denominatore"},
        {"Option2(4)", "in pi\u00f9", "numeratore"},
        {"Option2(5)", "in meno", "numeratore"},
    };
    for (const auto& c : cases) {
        const std::string d = descriptionOf(c.key);
        EXPECT_NE(d.find(c.says), std::string::npos) << c.key << ": " << d;
        // "numeratore" is not a substring of "denominatore", so a text naming only the other row
        // does not satisfy this search.
        EXPECT_NE(d.find(c.row), std::string::npos) << c.key << ": " << d;
    }
    // A description naming both rows would pass the searches above; comparing the twins whole
    // still catches two identical texts.
    EXPECT_NE(descriptionOf("Option2(1)"), descriptionOf("Option2(4)"));
    EXPECT_NE(descriptionOf("Option2(2)"), descriptionOf("Option2(5)"));
}

}  // namespace
}  // namespace melvora

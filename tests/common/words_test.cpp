/*
 * Checks the Italian words the program gives its voice: fractions, whole numbers, key captions,
 * keys named with their row, and messages. Tables pair each input with the text expected, while
 * the target fractions of exercise 2 are put together from stems instead of being listed. The
 * tests call plain functions from input to text and share no fixture, so they can run in any
 * order.
 */
#include "common/words.h"

#include <gtest/gtest.h>

#include <map>

#include "common/spokentext.h"

namespace melvora::words {
namespace {

// Every fraction exercise 2 can show, from 1/2 to 8/9, as the voice says it.
TEST(Words, EveryTargetFractionOfTheSecondExercise) {
    // Stems without their last vowel, which the numerator decides: "o" for 1 and "i" for the rest,
    // so 1/2 is "un mezzo" and 2/9 "due noni".
    const std::map<int, std::string> denominators{{2, "mezz"}, {3, "terz"},   {4, "quart"}, {5, "quint"},
                                                  {6, "sest"}, {7, "settim"}, {8, "ottav"}, {9, "non"}};
    // The empty entry fills index 0, so that n picks its own word; the largest n used is 8.
    const char* numerators[] = {"", "un", "due", "tre", "quattro", "cinque", "sei", "sette", "otto"};
    int seen = 0;
    for (int d = 2; d <= 9; ++d) {
        for (int n = 1; n < d; ++n) {
            const std::string expected =
                std::string(numerators[n]) + " " + denominators.at(d) + (n == 1 ? "o" : "i");
            EXPECT_EQ(fractionWords(n, d), expected) << n << "/" << d;
            ++seen;
        }
    }
    // One numerator for halves up to eight for ninths: 1 + 2 + ... + 8 = 36. A loop bound that
    // skipped some fractions would otherwise pass unnoticed.
    EXPECT_EQ(seen, 36);
}

// The fractions the voice says, and what it falls back on where it has no words.
TEST(Words, FractionsAsTheVoiceSaysThem) {
    struct Case {
        int n, d;
        const char* said;
    };
    const Case cases[] = {{3, 5, "tre quinti"}, {1, 2, "un mezzo"},    {2, 9, "due noni"},
                          {3, 4, "tre quarti"}, {0, 4, "zero quarti"}, {2, 2, "due mezzi"},
                          {7, 10, "7 su 10"},   {3, 12, "3 su 12"},    {1, 1, "1 su 1"},
                          {4, 0, "4 su 0"}};
    for (const Case& c : cases) EXPECT_EQ(fractionWords(c.n, c.d), c.said) << c.n << "/" << c.d;
}

// In this table 20 is the last number with a word; 21, 1000 and -1 come back as digits.
TEST(Words, NumbersUpToTwentyAsWordsAndBeyondAsDigits) {
    const std::map<int, std::string> cases{{0, "zero"},   {1, "uno"},          {4, "quattro"}, {9, "nove"},
                                           {10, "dieci"}, {17, "diciassette"}, {20, "venti"},  {21, "21"},
                                           {-1, "-1"},    {1000, "1000"}};
    for (const auto& [n, said] : cases) EXPECT_EQ(number(n), said) << n;
}

// The captions of every key a pupil can reach, in every window.
TEST(Words, EveryKeyCaptionAsAWord) {
    const std::map<std::string, std::string> cases{
        {"+", "pi\u00f9"},
        {"-", "meno"},
        {"0", "zero"},
        {"7", "sette"},
        {"Linea", "linea"},
        {"Cancella", "cancella"},
        {"Verifica", "verifica"},
        {"Nuova frazione", "nuova frazione"},
        {"Esco", "esco"},
        {"Esci", "esci"},
        {"SI", "s\u00ec"},
        {"NO", "no"},
        {"OK", "ok"},
        {"E S C I ", "esci"},
        {"C h i u d i", "chiudi"},
        {"SCRIVERE IL VALORE DELLE PARTI COLORATE", "scrivere il valore delle parti colorate"},
        {"COSTRUIRE LA  RAPPRESENTAZIONE  GRAFICA", "costruire la rappresentazione grafica"},
        {"Numeratore -->  ", "numeratore"},
        {"Denominatore-->", "denominatore"},
        {"", ""},
    };
    for (const auto& [shown, said] : cases) EXPECT_EQ(caption(shown), said) << '"' << shown << '"';
}

TEST(Words, PlusAndMinusWithTheirRow) {
    EXPECT_EQ(keyInRow("Numeratore -->  ", "+"), "numeratore pi\u00f9");
    EXPECT_EQ(keyInRow("Numeratore -->  ", "-"), "numeratore meno");
    EXPECT_EQ(keyInRow("Denominatore-->", "+"), "denominatore pi\u00f9");
    EXPECT_EQ(keyInRow("Denominatore-->", "-"), "denominatore meno");
}

// Runs of blanks and carriage returns become one space, blanks at the ends and before "?" go, and
// digits turn into words, "3" into "tre".
TEST(Words, MessagesAsSentences) {
    const std::map<std::string, std::string> cases{
        {"Hai gi\u00e0 fatto 3 tentativi. \rOra intervengo io. ",
         "Hai gi\u00e0 fatto tre tentativi. Ora intervengo io."},
        {"Ti aiuto ?", "Ti aiuto?"},
        {"Esatto", "Esatto"},
        {"  12 parti\r\r colorate  ", "dodici parti colorate"},
    };
    for (const auto& [shown, said] : cases) EXPECT_EQ(sentence(shown), said) << '"' << shown << '"';
}

}  // namespace
}  // namespace melvora::words

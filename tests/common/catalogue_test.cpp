// The logic's words in every language: each table whole, its phrases taking
// the same slots as the Italian they come from, the fractions in each
// language's grammar, and the Italian catalogue saying what the program
// always said.
#include "common/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/spokentext.h"
#include "common/words.h"

namespace melvora {
namespace {

std::set<std::string> slotsOf(std::string_view phrase) {
    std::set<std::string> slots;
    for (std::size_t at = phrase.find('{'); at != std::string_view::npos; at = phrase.find('{', at + 1))
        slots.insert(std::string(phrase.substr(at, 3)));
    return slots;
}

// Every key once in every language, with its text, and the slots its Italian
// has: a phrase that lost "{2}" would drop the wrong answers from the score.
TEST(Catalogue, EveryLanguageHasEveryPhraseOnceWithTheItalianSlots) {
    for (const LanguageInfo& info : languages()) {
        SCOPED_TRACE(std::string(info.code));
        const lang::Table& table = lang::tableOf(info.language);
        EXPECT_EQ(table.language, info.language);
        EXPECT_FALSE(table.reviewed.empty());
        std::vector<int> seen(phraseCount, 0);
        for (const lang::Entry& e : table.phrases) {
            ASSERT_LT(static_cast<std::size_t>(e.key), phraseCount);
            ++seen[static_cast<std::size_t>(e.key)];
            EXPECT_FALSE(e.text.empty()) << static_cast<int>(e.key);
        }
        for (std::size_t i = 0; i < phraseCount; ++i) {
            EXPECT_EQ(seen[i], 1) << "phrase " << i;
            const auto p = static_cast<Phrase>(i);
            EXPECT_EQ(slotsOf(wordsOf(info.language).phrase(p)), slotsOf(wordsOf(Language::it).phrase(p)))
                << "phrase " << i << ": " << wordsOf(info.language).phrase(p);
        }
        EXPECT_EQ(table.numbers.size(), 21u);
    }
}

// Fractions in each language's grammar: one part, two (the Arabic dual) and
// more, each chosen by the numerator.
TEST(Catalogue, FractionsTakeEachLanguagesGrammar) {
    struct Case {
        Language language;
        int n, d;
        const char* said;
    };
    const Case cases[] = {
        {Language::it, 3, 5, "tre quinti"},
        {Language::it, 1, 2, "un mezzo"},
        {Language::it, 3, 10, "tre decimi"},
        {Language::en, 3, 5, "three fifths"},
        {Language::en, 1, 4, "one quarter"},
        {Language::ro, 3, 5, "trei cincimi"},
        {Language::ro, 1, 2, "o doime"},
        {Language::ro, 2, 3, "dou\u0103 treimi"},
        {Language::sq, 3, 5, "tre t\u00eb pestat"},
        {Language::sq, 1, 3, "nj\u00eb e treta"},
        {Language::ar, 1, 5, "خُمُسٌ"},
        {Language::ar, 2, 5, "خُمُسَانِ"},
        {Language::ar, 3, 5, "ثَلَاثَةُ أَخْمَاسٍ"},
        {Language::zh, 3, 5, "五分之三"},
        {Language::zh, 1, 10, "十分之一"},
        {Language::uk, 3, 5, "три п'ятих"},
        {Language::uk, 1, 5, "одна п'ята"},
        {Language::uk, 2, 3, "дві третіх"},
        {Language::it, 12, 15, "dodici fratto quindici"},
        {Language::en, 12, 15, "twelve over fifteen"},
        {Language::zh, 12, 15, "十五分之十二"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wordsOf(c.language).fraction(c.n, c.d), c.said) << c.n << "/" << c.d;
}

// The Italian catalogue says what the screen reader and the voice always
// said of the fractions and the square.
TEST(Catalogue, TheItalianCatalogueSaysWhatTheProgramAlwaysSaid) {
    const Words& it = wordsOf(Language::it);
    for (int d = 2; d <= 9; ++d)
        for (int n = 0; n <= 9; ++n) EXPECT_EQ(it.fraction(n, d), fractionWords(n, d)) << n << "/" << d;
    for (int parts = 0; parts <= 9; ++parts)
        for (int coloured = 0; coloured <= parts; ++coloured)
            EXPECT_EQ(it.square(parts, coloured), squareDescription(parts, coloured)) << parts << coloured;
    EXPECT_EQ(it.square(5, 2), "diviso in cinque parti, due colorate");
}

// What is shown, as the voice reads it, in any script.
TEST(Catalogue, ATextIsSpokenWithItsNumbersAsWordsAndItsCaptionClosedUp) {
    struct Case {
        Language language;
        const char* shown;
        const char* said;
    };
    const Case cases[] = {
        {Language::it, "Hai gi\u00e0 fatto 3 tentativi. \rOra intervengo io. ",
         "Hai gi\u00e0 fatto tre tentativi. Ora intervengo io."},
        {Language::it, "E S C I ", "ESCI"},
        {Language::it, "Errato. Ti aiuto ?", "Errato. Ti aiuto?"},
        {Language::ro, "I E \u0218 I R E ", "IE\u0218IRE"},
        {Language::uk, "В И Й Т И ", "ВИЙТИ"},
        {Language::en, "Numerator -->  ", "Numerator"},
        {Language::uk, "сторінка 2 з 3", "сторінка два з три"},
        {Language::en, "Time 125", "Time 125"},
        {Language::en, "A B", "AB"},
        {Language::en, "A", "A"},
        {Language::en, "AB C", "AB C"},
    };
    for (const Case& c : cases) EXPECT_EQ(wordsOf(c.language).spoken(c.shown), c.said) << c.shown;
}

// The instructions and the author's paragraph keep the Italian page's lines
// in every language, so that each window lays them out the same.
TEST(Catalogue, ThePagesHaveTheItalianLinesInEveryLanguage) {
    const auto lines = [](std::string_view page) { return std::count(page.begin(), page.end(), '\r'); };
    const Words& it = wordsOf(Language::it);
    for (const LanguageInfo& info : languages()) {
        SCOPED_TRACE(std::string(info.code));
        const Words& w = wordsOf(info.language);
        EXPECT_EQ(lines(w.phrase(Phrase::InstructionsPage)), lines(it.phrase(Phrase::InstructionsPage)));
        EXPECT_TRUE(w.phrase(Phrase::InstructionsPage).ends_with("\r\r"));
        EXPECT_EQ(lines(w.phrase(Phrase::AuthorPage)), lines(it.phrase(Phrase::AuthorPage)));
        EXPECT_EQ(w.phrase(Phrase::InstructionsPage).find('\n'), std::string_view::npos);
    }
}

// A key as the voice names it in each language: its caption as a word, the
// symbols and the help's short capitals said as words, a row's "+" with its row.
TEST(Catalogue, AKeyIsNamedInThePupilsLanguage) {
    struct Case {
        Language language;
        const char* row;  // empty: the key alone
        const char* caption;
        const char* said;
    };
    const Case cases[] = {
        {Language::it, "", "Verifica", "verifica"},
        {Language::it, "", "SI", "s\u00ec"},
        {Language::it, "", "7", "sette"},
        {Language::it, "Numeratore -->  ", "+", "numeratore pi\u00f9"},
        {Language::en, "Denominator-->", "-", "denominator minus"},
        {Language::en, "", "YES", "yes"},
        {Language::uk, "", "ТАК", "так"},
        {Language::uk, "", "3", "три"},
        {Language::zh, "分子 -->  ", "+", "分子加"},
        {Language::ar, "", "لَا", "لَا"},
    };
    for (const Case& c : cases) {
        const Words& w = wordsOf(c.language);
        EXPECT_EQ(std::string_view(c.row).empty() ? words::caption(c.caption, w)
                                                  : words::keyInRow(c.row, c.caption, w),
                  c.said)
            << c.caption;
    }
    // The Italian words say what the program's own always said.
    for (const char* shown : {"Verifica", "SI", "NO", "+", "-", "Nuova frazione", "0", "9", "E S C I "})
        EXPECT_EQ(words::caption(shown, wordsOf(Language::it)), words::caption(shown)) << shown;
}

// Everything said is there for every language, with nothing empty.
TEST(Catalogue, EverythingSaidHasNoEmptyPhrase) {
    for (const LanguageInfo& info : languages()) {
        const auto said = everythingSaid(wordsOf(info.language));
        EXPECT_GT(said.size(), phraseCount + 90);
        for (const std::string& s : said) EXPECT_FALSE(s.empty()) << info.code;
    }
}

}  // namespace
}  // namespace melvora

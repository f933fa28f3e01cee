/*
 * Gives each language's phrases, numbers and fractions, and turns shown text into text for a
 * voice. A language's table is wrapped once in a TableWords, and wordsOf hands out references to
 * these shared objects. The methods of Words build on the virtual ones: said fetches a phrase and
 * fills its slots, square chooses among phrases, and spoken cleans up a text and asks number for
 * its digits. Captions go the other way, from their Italian text back to a phrase key and on to
 * the chosen language.
 */
#include "common/catalogue.h"

#include <algorithm>

namespace melvora {

namespace {

// Keeps a reference to the table and views of its texts, so the table must live as long as this
// object.
class TableWords final : public Words {
public:
    explicit TableWords(const lang::Table& table) : table_(table) {
        // Each key must lie below phraseCount, as the index is not checked. A key the table lacks
        // leaves an empty view, which phrase() takes as missing.
        for (const lang::Entry& e : table.phrases) phrases_[static_cast<std::size_t>(e.key)] = e.text;
    }
    Language language() const override { return table_.language; }
    // The language test before the fallback ends the chain: Italian returns its own empty text
    // instead of asking itself again.
    std::string_view phrase(Phrase which) const override {
        const auto i = static_cast<std::size_t>(which);
        if (i >= phraseCount) return {};
        // A phrase a language lacks is said in Italian rather than not at all;
        // the table test keeps every language whole.
        if (phrases_[i].empty() && table_.language != Language::it)
            return wordsOf(Language::it).phrase(which);
        return phrases_[i];
    }
    std::string number(int n) const override {
        if (n >= 0 && static_cast<std::size_t>(n) < table_.numbers.size())
            return std::string(table_.numbers[static_cast<std::size_t>(n)]);
        return std::to_string(n);
    }
    std::string fraction(int numerator, int denominator) const override {
        // The table's function is called only with 0 to 9 over 2 to 10, so it need not handle
        // other numbers. 12 over 15 is filled into the fallback phrase from number(12) and
        // number(15).
        if (numerator < 0 || numerator > 9 || denominator < 2 || denominator > 10)
            return said(Phrase::FractionBeyondWords, number(numerator), number(denominator));
        return table_.fraction(numerator, denominator);
    }
    const lang::Table& table() const { return table_; }

private:
    const lang::Table& table_;
    std::array<std::string_view, phraseCount> phrases_{};
};

const TableWords& catalogueOf(Language language) {
    // The first call builds the catalogues of all these languages, whichever is asked for. Their
    // constructor must not call wordsOf, since entering this function again during that build is
    // undefined.
    static const TableWords it(lang::italian()), en(lang::english()), ro(lang::romanian()),
        sq(lang::albanian()), ar(lang::arabic()), zh(lang::chinese()), uk(lang::ukrainian());
    switch (language) {
        case Language::it:
            return it;
        case Language::en:
            return en;
        case Language::ro:
            return ro;
        case Language::sq:
            return sq;
        case Language::ar:
            return ar;
        case Language::zh:
            return zh;
        case Language::uk:
            return uk;
    }
    return it;
}

}  // namespace

// Goes through the phrase once and does not look inside the texts it puts in, so a "{2}" within
// `first` stays as it is. A slot whose text is not given becomes empty, and "{4}" is copied
// unchanged.
std::string filled(std::string_view phrase, std::string_view first, std::string_view second,
                   std::string_view third) {
    std::string out;
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        if (phrase[i] == '{' && i + 2 < phrase.size() && phrase[i + 2] == '}' && phrase[i + 1] >= '1' &&
            phrase[i + 1] <= '3') {
            out += phrase[i + 1] == '1' ? first : phrase[i + 1] == '2' ? second : third;
            // Together with the loop's own step this passes the three characters of the slot.
            i += 2;
            continue;
        }
        out += phrase[i];
    }
    return out;
}

std::string Words::said(Phrase which, std::string_view first, std::string_view second,
                        std::string_view third) const {
    return filled(phrase(which), first, second, third);
}

std::string Words::square(int parts, int coloured) const {
    const lang::Table& table = catalogueOf(language()).table();
    // A language's own function comes first and gets the counts unchecked, zero and below
    // included.
    if (table.square) return table.square(parts, coloured);
    if (parts <= 0) return said(Phrase::SquareNotDivided);
    if (coloured <= 0) return said(Phrase::SquareNoneColoured, number(parts));
    if (coloured == 1) return said(Phrase::SquareOneColoured, number(parts));
    return said(Phrase::SquareColoured, number(parts), number(coloured));
}

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The bytes of the character that begins at `at` (UTF-8).
std::size_t characterLength(std::string_view s, std::size_t at) {
    const auto c = static_cast<unsigned char>(s[at]);
    const std::size_t n = c < 0x80 ? 1 : c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
    // A character cut off at the end of the text counts only the bytes that are there, so callers
    // never step past the end.
    return std::min(n, s.size() - at);
}

// Single characters between single blanks, at least two: "E S C I".
std::string closedUp(std::string_view word) {
    std::string out;
    std::size_t at = 0, letters = 0;
    while (at < word.size()) {
        const std::size_t n = characterLength(word, at);
        if (blank(word[at])) return std::string(word);
        out.append(word.substr(at, n));
        ++letters;
        at += n;
        if (at == word.size()) break;
        // One pair that breaks the pattern returns the whole text as it was: "SI" fails at its
        // second letter, and two blanks in a row fail too.
        if (word[at] != ' ' || at + 1 == word.size() || blank(word[at + 1])) return std::string(word);
        ++at;
    }
    return letters >= 2 ? out : std::string(word);
}

}  // namespace

// Works in two passes: the first turns arrows and line breaks into blanks, so that closedUp sees
// only plain blanks; the second joins runs of blanks and replaces digits. "Ti aiuto ?" comes out
// as "Ti aiuto?".
std::string Words::spoken(std::string_view shown) const {
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown.substr(i, 3) == "-->") {
            text += ' ';
            i += 2;
        } else {
            text += blank(shown[i]) ? ' ' : shown[i];
        }
    }
    // Blanks at either end go; a caption spelled out is read as its word.
    const std::size_t first = text.find_first_not_of(' ');
    // Without this exit a text of blanks alone would pass npos to substr, which throws.
    if (first == std::string::npos) return {};
    text = closedUp(text.substr(first, text.find_last_not_of(' ') - first + 1));
    std::string out;
    bool pendingBlank = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            pendingBlank = true;
            ++i;
            continue;
        }
        if (pendingBlank && !out.empty() && text[i] != '?' && text[i] != '!') out += ' ';
        pendingBlank = false;
        if (text[i] >= '0' && text[i] <= '9') {
            int n = 0;
            // Six digits at a time keep `n` at 999999 or less, within int.
            for (int digits = 0; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 6; ++digits)
                n = n * 10 + (text[i++] - '0');
            out += number(n);
            continue;
        }
        out += text[i++];
    }
    return out;
}

// The order is fixed: the phrases by key, then 90 fractions, one fraction beyond the words, 21
// numbers, the undivided square and 54 divided ones, so the list holds phraseCount + 167 texts.
std::vector<std::string> everythingSaid(const Words& w) {
    using P = Phrase;
    std::vector<std::string> said;
    for (std::size_t i = 0; i < phraseCount; ++i) {
        const auto p = static_cast<Phrase>(i);
        std::string first = w.number(3), second = w.number(5), third = w.number(1);
        // These phrases take a whole saying in their slot, so a bare number as a sample would not
        // sound as it does in use.
        if (p == P::FractionSaid) first = w.fraction(3, 5);
        if (p == P::OutcomeAndScore) first = w.said(P::Right);
        if (p == P::SquareSaid) first = w.square(5, 2);
        if (p == P::IdleNotice) first = w.said(P::IdleLineThere);
        if (p == P::RowSaid) first = w.number(0) + " " + w.number(1) + " " + w.number(2);
        if (p == P::WhoAreYouSaid) first = w.said(P::MoreNames);
        // The comma joins both assignments under the one condition.
        if (p == P::KeyInRow) first = w.spoken(w.said(P::KeyNumeratorRow)), second = w.said(P::KeyPlus);
        said.push_back(w.spoken(w.said(p, first, second, third)));
    }
    for (int d = 2; d <= 10; ++d)
        for (int n = 0; n <= 9; ++n) said.push_back(w.fraction(n, d));
    said.push_back(w.fraction(12, 15));
    for (int n = 0; n <= 20; ++n) said.push_back(w.number(n));
    said.push_back(w.square(0, 0));
    for (int parts = 1; parts <= 9; ++parts)
        for (int coloured = 0; coloured <= parts; ++coloured) said.push_back(w.square(parts, coloured));
    return said;
}

const Words& wordsOf(Language language) {
    return catalogueOf(language);
}

namespace {

// The words of a caption, one blank between each: "E S C I " and
// "  Oggetto:      LE ..." compare by what they say.
std::string wordsOnly(std::string_view text) {
    std::string out;
    bool pendingBlank = false;
    for (const char c : text) {
        if (blank(c)) {
            pendingBlank = true;
            continue;
        }
        // A blank is written only once another character follows, so blanks at the end vanish.
        // Comparing single bytes is enough, as no byte of a longer UTF-8 character equals a blank.
        if (pendingBlank && !out.empty()) out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

// The captions a layout writes otherwise than its phrase: exercise 1's task
// as its window has always shown it.
struct Alias {
    // Must be written with single blanks and none at the ends, because it is compared as it stands
    // with the result of wordsOnly.
    std::string_view italian;
    Phrase phrase;
};
constexpr Alias aliases[] = {
    {"Compito: SCRIVI IL VALORE DELLA PARTI COLORATE", Phrase::Task1},
};

}  // namespace

// The result is a view of either the caller's caption or the catalogue's text, so the caption must
// outlive it.
std::string_view shownCaption(std::string_view italian, const Words& words) {
    if (words.language() == Language::it || italian.empty()) return italian;
    const std::string said = wordsOnly(italian);
    for (const Alias& a : aliases)
        if (a.italian == said) return words.phrase(a.phrase);
    const Words& source = wordsOf(Language::it);
    for (std::size_t i = 0; i < phraseCount; ++i) {
        const auto p = static_cast<Phrase>(i);
        const std::string_view it = source.phrase(p);
        // Phrases with slots are passed over, as they are not fixed captions. Case counts in the
        // comparison, and if two keys share the same Italian the earlier one in the enum wins.
        if (it.find('{') == std::string_view::npos && wordsOnly(it) == said) return words.phrase(p);
    }
    return italian;
}

namespace lang {

// Gives the table itself, without the Italian fallback of phrase(), so a missing key still shows
// here.
const Table& tableOf(Language language) {
    return catalogueOf(language).table();
}

}  // namespace lang

}  // namespace melvora

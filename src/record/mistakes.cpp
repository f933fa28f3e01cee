/*
 * Sorts wrong answers into kinds by arithmetic on the asked fraction n/d and what the pupil gave.
 * mistakeOf judges one check on its own: in exercise 2 from the parts cut and coloured, otherwise
 * from the typed fraction, with tests ordered so that the more telling kind wins where two fit.
 * The kind then selects a text for teacher or pupil, while recurring filters and ranks counts
 * gathered by its caller.
 */
#include "record/mistakes.h"

#include <algorithm>
#include <charconv>

namespace melvora::record {

namespace {

struct Fraction {
    int n = 0;
    int d = 0;
};

std::optional<Fraction> fractionOf(const std::string& text) {
    const std::size_t bar = text.find('/');
    if (bar == std::string::npos) return std::nullopt;
    Fraction f;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [a, e1] = std::from_chars(begin, begin + bar, f.n);
    const auto [b, e2] = std::from_chars(begin + bar + 1, end, f.d);
    // Each number must fill its side of the bar, so "3/4 " and "1/2/3" give nothing. A minus sign
    // does parse, hence the range test, which also keeps zero out of the denominator.
    if (e1 != std::errc{} || a != begin + bar || e2 != std::errc{} || b != end || f.n < 0 || f.d <= 0)
        return std::nullopt;
    return f;
}

}  // namespace

std::optional<Mistake> mistakeOf(const RecordEvent& check) {
    if (check.kind != RecordEvent::Kind::Check || check.right) return std::nullopt;
    const auto asked = fractionOf(check.asked);
    if (!asked || asked->n == asked->d) return std::nullopt;
    const int n = asked->n, d = asked->d;
    // The same value in other numbers: p/q with p*d == q*n, q other than d.
    const auto equivalent = [&](int p, int q) { return q > 0 && q != d && p * d == q * n; };
    if (check.exercise == 2) {
        const int parts = check.parts, coloured = check.coloured;
        // Asked 1/2, three parts with one coloured: the 2 was built as the white parts.
        if (parts == n + d && coloured == n) return Mistake::PartToPart;
        if (equivalent(coloured, parts)) return Mistake::Equivalent;
        // Comes after the equal-value test: for 2/4, two parts with one coloured is Equivalent
        // although parts equals n.
        if (parts == n && parts > 0) return Mistake::PartsAndColouredSwapped;
        // In a half such as 2/4 white and coloured parts are equally many, so the count cannot
        // show which were meant.
        if (parts == d && coloured == d - n && d - n != n) return Mistake::WhiteParts;
        return std::nullopt;
    }
    const auto typed = fractionOf(check.answer);
    if (!typed) return std::nullopt;
    // Tested before the looser check on the denominator alone: for 3/4, a typed 4/3 also has n
    // below the line.
    if (typed->n == d && typed->d == n) return Mistake::Swapped;
    if ((typed->n == n && typed->d == d - n) || (typed->n == d - n && typed->d == n))
        return Mistake::PartToPart;
    // For 2/4, a typed 1/2 has n as its denominator too, so equal value must be tested before
    // ColouredAsDenominator.
    if (equivalent(typed->n, typed->d)) return Mistake::Equivalent;
    if (typed->n == d - n && typed->d == d && d - n != n) return Mistake::WhiteParts;
    if (typed->d == n) return Mistake::ColouredAsDenominator;
    return std::nullopt;
}

std::string mistakeText(Mistake kind) {
    switch (kind) {
        case Mistake::WhiteParts:
            return "Ha contato le parti bianche invece di quelle colorate";
        case Mistake::Swapped:
            return "Ha scambiato numeratore e denominatore";
        case Mistake::ColouredAsDenominator:
            return "Ha scritto le parti colorate come denominatore";
        case Mistake::PartsAndColouredSwapped:
            return "Ha diviso il quadrato nel numero delle parti colorate (esercizio 2)";
        case Mistake::RightOnlyAfterHelp:
            return "Esatta solo dopo un errore";
        case Mistake::PartToPart:
            return "Ha confrontato le parti colorate con quelle bianche (parte su parte)";
        case Mistake::Equivalent:
            return "Ha dato una frazione equivalente invece delle parti come sono divise";
    }
    // Reached only by a value outside the enumerators. With no default label, compilers can warn
    // when a new kind lacks its text.
    return {};
}

std::string mistakeSentence(Mistake kind) {
    switch (kind) {
        case Mistake::WhiteParts:
            return "Hai contato le parti bianche.";
        case Mistake::Swapped:
            return "Hai scambiato numeratore\re denominatore.";
        case Mistake::ColouredAsDenominator:
            return "Sotto la linea va il numero\rdi tutte le parti.";
        case Mistake::PartsAndColouredSwapped:
            return "Hai diviso il quadrato nel numero\rdelle parti da colorare.";
        case Mistake::PartToPart:
            return "Hai confrontato le parti colorate\rcon quelle bianche.";
        case Mistake::Equivalent:
            return "Vale lo stesso, ma conta le parti\rcome sono divise.";
        // mistakeOf never returns this kind, since one wrong check cannot show that a right answer
        // followed.
        case Mistake::RightOnlyAfterHelp:
            return {};
    }
    return {};
}

std::string mistakeSentence(Mistake kind, const Words& words) {
    switch (kind) {
        case Mistake::WhiteParts:
            return words.said(Phrase::MistakeWhiteParts);
        case Mistake::Swapped:
            return words.said(Phrase::MistakeSwapped);
        case Mistake::ColouredAsDenominator:
            return words.said(Phrase::MistakeColouredAsDenominator);
        case Mistake::PartsAndColouredSwapped:
            return words.said(Phrase::MistakePartsAndColouredSwapped);
        case Mistake::PartToPart:
            return words.said(Phrase::MistakePartToPart);
        case Mistake::Equivalent:
            return words.said(Phrase::MistakeEquivalent);
        case Mistake::RightOnlyAfterHelp:
            return {};
    }
    return {};
}

std::vector<std::pair<Mistake, int>> recurring(const std::map<Mistake, int>& counts) {
    std::vector<std::pair<Mistake, int>> out;
    for (const auto& [kind, count] : counts)
        if (count >= recursFrom) out.emplace_back(kind, count);
    // The map yields kinds in enumerator order and the stable sort keeps that order between equal
    // counts: WhiteParts 2, Swapped 1, Equivalent 3 becomes Equivalent 3, WhiteParts 2.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

}  // namespace melvora::record

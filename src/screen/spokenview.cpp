#include "screen/spokenview.h"

#include <cctype>

#include "common/spokentext.h"

namespace melvora {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isNumber(const std::string& text) {
    if (text.empty() || text.size() > 2) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string square(const Figura::Tiles& tiles, const Words& words) {
    int parts = 0, coloured = 0;
    for (const Parte& p : tiles) {
        if (!p.visible) continue;
        ++parts;
        if (!p.colour.isSystem() && p.colour != colours::white) ++coloured;
    }
    return words.square(parts, coloured);
}

std::string fraction(const ExerciseView& v, const Words& words) {
    const std::string top = trimmed(v.lblRisultato1), bottom = trimmed(v.lblRisultatoB);
    if (isNumber(top) && isNumber(bottom) && v.fractionBarVisible) {
        const int n = std::stoi(top), d = std::stoi(bottom);
        // Beyond the fractions said by their name, as it is read: "dodici fratto quindici".
        if (n > 9 || d < 2 || d > 9)
            return words.said(Phrase::FractionBeyondWords, words.number(n), words.number(d));
        return words.fraction(n, d);
    }
    std::string text = top;
    if (v.fractionBarVisible) text += (text.empty() ? "" : " ") + words.said(Phrase::Bar);
    if (!bottom.empty()) text += (text.empty() ? "" : " ") + bottom;
    return text;
}

// A score count as it is said: a count the panel leaves blank is none yet.
std::string count(const std::string& shown) {
    const std::string t = trimmed(shown);
    return t.empty() ? "0" : t;
}

// A score value with its heading ("Tempo parziale 4 secondi"); a value the
// panel leaves blank, its heading alone ("Tempo parziale").
std::string withHeading(Phrase heading, const std::string& value, const Words& words) {
    const std::string v = trimmed(value);
    if (!v.empty()) return words.said(heading, v);
    const std::string_view phrase = words.phrase(heading);
    return trimmed(std::string(phrase.substr(0, phrase.find("{1}"))));
}

// The pupil's entry as digits: the "?" waiting for a numerator holds none.
std::string digitsOf(const std::string& shown) {
    const std::string t = trimmed(shown);
    return t == "?" ? std::string() : t;
}

// Whether `longer` is `shorter` with one digit more at its end.
bool oneDigitMore(const std::string& shorter, const std::string& longer) {
    return longer.size() == shorter.size() + 1 && longer.starts_with(shorter) &&
           std::isdigit(static_cast<unsigned char>(longer.back()));
}

// The echo of what the pupil typed in the display, one step at a time: the
// digit of the numerator, "fratto" for the bar, the fraction in words as the
// denominator is typed, and what a deletion took away. Empty when the
// display changed by more than one step (a new exercise, the answer shown).
std::string typedEcho(const ExerciseView& before, const ExerciseView& after, const Words& words) {
    const std::string top0 = digitsOf(before.lblRisultato1), top1 = digitsOf(after.lblRisultato1);
    const std::string bottom0 = digitsOf(before.lblRisultatoB), bottom1 = digitsOf(after.lblRisultatoB);
    const bool bar0 = before.fractionBarVisible, bar1 = after.fractionBarVisible;
    if (top0 == top1 && bottom0 == bottom1 && bar1 && !bar0) return words.said(Phrase::Bar);
    if (bar0 != bar1) {
        if (!bar1 && top1.empty() && bottom1.empty()) return words.said(Phrase::FractionCleared);
        return {};
    }
    if (bottom0 == bottom1 && oneDigitMore(top0, top1)) return words.number(top1.back() - '0');
    if (top0 == top1 && bar1 && oneDigitMore(bottom0, bottom1)) return fraction(after, words);
    if (top0 == top1 && !bottom0.empty() && bottom1.empty()) return words.said(Phrase::DenominatorCleared);
    if (bottom0 == bottom1 && top1.size() < top0.size() && top0.starts_with(top1))
        return top1.empty() ? words.said(Phrase::NumeratorCleared)
                            : words.said(Phrase::NumeratorIs, words.spoken(top1));
    return {};
}

}  // namespace

SpokenView spokenView(const ExerciseView& v, const Words& words) {
    return {
        .square = square(v.tiles, words),
        .fraction = fraction(v, words),
        .score = {withHeading(Phrase::ScoreOperation, v.LblOperazione, words),
                  withHeading(Phrase::ScoreRight, v.lblRisEsatte, words),
                  withHeading(Phrase::ScoreWrong, v.lblRisErrate, words),
                  withHeading(Phrase::ScorePartial, v.LblTempoParziale, words),
                  withHeading(Phrase::ScoreTotal, v.LblTempoTotale, words)},
    };
}

namespace {

// One change's words, each in its place: the typing's echo (or the fraction
// shown), the outcome with its score, the square.
struct ChangeWords {
    std::string echo;           // the typing's echo, one step of it
    bool echoNamesKey = false;  // a numerator's digit or the bar: the key's own name says it
    std::string fraction;       // a fraction shown whole (a new exercise, the answer)
    std::string outcome;
    std::string square;
};

ChangeWords changeWords(const ExerciseView& before, const ExerciseView& after, const Words& words) {
    ChangeWords w;
    const std::string fractionBefore = fraction(before, words), fractionAfter = fraction(after, words);
    // The fraction to build, at each new exercise, even when it comes again.
    const bool newExercise = after.LblOperazione != before.LblOperazione;
    if (after.fractionTyped && !newExercise) w.echo = typedEcho(before, after, words);
    if (!w.echo.empty()) {
        const bool barDrawn = w.echo == words.said(Phrase::Bar);
        const bool numeratorDigit = !after.fractionBarVisible && digitsOf(after.lblRisultato1).size() >
                                                                     digitsOf(before.lblRisultato1).size();
        w.echoNamesKey = barDrawn || numeratorDigit;
    } else if ((newExercise || fractionAfter != fractionBefore) && isNumber(trimmed(after.lblRisultatoB))) {
        w.fraction = words.said(Phrase::FractionSaid, fractionAfter);
    }
    // The outcome and the score it makes, in one sentence; the mistake's
    // sentence, when there is one, right after the outcome.
    if (!after.lblEsito.empty() && after.lblEsito != before.lblEsito) {
        std::string outcome = after.lblEsito;
        if (!after.explanation.empty()) {
            std::string why = words.spoken(after.explanation);
            if (why.ends_with('.')) why.pop_back();
            outcome += ". " + why;
        }
        w.outcome = words.said(Phrase::OutcomeAndScore, outcome, count(after.lblRisEsatte),
                               count(after.lblRisErrate));
    }
    // At a new exercise even a square that reads as before is a new one.
    const std::string squareAfter = square(after.tiles, words);
    if (squareAfter != square(before.tiles, words) || newExercise)
        w.square = words.said(Phrase::SquareSaid, squareAfter);
    return w;
}

void addSentence(std::string& text, const std::string& sentence) {
    if (sentence.empty()) return;
    if (!text.empty()) text += ". ";
    text += sentence;
}

}  // namespace

std::string noticeBetween(const ExerciseView& before, const ExerciseView& after, const Words& words) {
    const ChangeWords w = changeWords(before, after, words);
    std::string notice;
    for (const std::string* part : {&w.echo, &w.fraction, &w.outcome, &w.square}) addSentence(notice, *part);
    return notice;
}

Telling tellingBetween(const ExerciseView& before, const ExerciseView& after, const Words& words) {
    const ChangeWords w = changeWords(before, after, words);
    Telling told;
    const bool ontoKey = after.focus != before.focus && after.focus.kind == FocusTarget::Kind::Key;
    if (ontoKey) {
        if (!w.echoNamesKey) told.withKey = w.echo;
    } else {
        addSentence(told.notice, w.echo);
    }
    addSentence(told.notice, w.fraction);
    // Into the help panel: a screen reader reads the panel as the focus
    // enters one of its keys (not a lit row of them, an object of its own).
    const bool intoHelp = after.helpVisible && !before.helpVisible &&
                          after.focus.kind == FocusTarget::Kind::Help && !after.scanOnRow;
    if (intoHelp)
        told.withHelp = w.outcome;
    else
        addSentence(told.notice, w.outcome);
    addSentence(told.notice, w.square);
    return told;
}

std::string FocusTelling::next(const ExerciseView& before, const ExerciseView& after, const Words& words) {
    Telling told = tellingBetween(before, after, words);
    if (!told.withKey.empty()) {
        withKey_ = std::move(told.withKey);
        keyTold_ = after.focus;
    } else if (after.focus != keyTold_ || !sameWork(before, after)) {
        withKey_.clear();
        keyTold_ = {};
    }
    if (!told.withHelp.empty())
        withHelp_ = std::move(told.withHelp);
    else if (!after.helpVisible)
        withHelp_.clear();
    return told.notice;
}

std::string FocusTelling::withKey(int i) const {
    return keyTold_ == FocusTarget::key(i) ? withKey_ : std::string();
}

std::string joinedNotice(std::string first, const std::string& then) {
    addSentence(first, then);
    return first;
}

bool sameWork(const ExerciseView& a, const ExerciseView& b) {
    if (a.keys.size() != b.keys.size()) return false;
    for (std::size_t i = 0; i < a.keys.size(); ++i)
        if (a.keys[i].enabled != b.keys[i].enabled) return false;
    return a.lblRisultato1 == b.lblRisultato1 && a.lblRisultatoB == b.lblRisultatoB &&
           a.displayColour == b.displayColour && a.fractionBarVisible == b.fractionBarVisible &&
           a.lblEsito == b.lblEsito && a.LblOperazione == b.LblOperazione &&
           a.lblRisEsatte == b.lblRisEsatte && a.lblRisErrate == b.lblRisErrate &&
           a.helpVisible == b.helpVisible && a.keypadEnabled == b.keypadEnabled && a.tiles == b.tiles;
}

std::string pressHeard(const ExerciseView& before, const ExerciseView& after, const Words& words) {
    if (after.LblOperazione != before.LblOperazione) return {};
    std::string heard;
    const std::string fractionAfter = fraction(after, words);
    const bool typed = after.fractionTyped && !typedEcho(before, after, words).empty();
    if (!typed && fractionAfter != fraction(before, words) && isNumber(trimmed(after.lblRisultatoB)))
        heard = words.said(Phrase::FractionSaid, fractionAfter);
    const std::string squareAfter = square(after.tiles, words);
    if (squareAfter != square(before.tiles, words))
        heard += (heard.empty() ? "" : ". ") + words.said(Phrase::SquareSaid, squareAfter);
    return heard;
}

std::string keyDescription(std::string_view whatItDoes, std::string_view whyIdle, std::string_view made,
                           const Words& words) {
    std::string text(made);
    addSentence(text, std::string(whatItDoes));
    if (!whyIdle.empty()) addSentence(text, words.said(Phrase::IdleNotice, whyIdle));
    return text;
}

std::string rowName(std::string_view said, const Words& words) {
    return said.empty() ? std::string() : words.said(Phrase::RowSaid, said);
}

std::string helpPanelName(std::string_view caption, std::string_view outcome) {
    std::string text(outcome);
    addSentence(text, std::string(caption));
    return text;
}

std::string openingNotice(std::string_view task, const ExerciseView& opened, const Words& words) {
    // The Italian task as it has always been said; another language's as written.
    const std::string said = words.language() == Language::it ? spokenLine(task) : words.spoken(task);
    const std::string rest = noticeBetween(ExerciseView{}, opened, words);
    if (said.empty() || rest.empty()) return said + rest;
    return said + ". " + rest;
}

}  // namespace melvora

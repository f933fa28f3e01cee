#include "screen/spokenview.h"

#include <cctype>

#include "common/spokentext.h"
#include "common/words.h"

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

std::string square(const Figura::Tiles& tiles) {
    int parts = 0, coloured = 0;
    for (const Parte& p : tiles) {
        if (!p.visible) continue;
        ++parts;
        if (!p.colour.isSystem() && p.colour != colours::white) ++coloured;
    }
    return squareDescription(parts, coloured);
}

std::string fraction(const ExerciseView& v) {
    const std::string top = trimmed(v.lblRisultato1), bottom = trimmed(v.lblRisultatoB);
    if (isNumber(top) && isNumber(bottom) && v.fractionBarVisible) {
        const int n = std::stoi(top), d = std::stoi(bottom);
        // Beyond the fractions said by their name, as it is read: "dodici fratto quindici".
        if (n > 9 || d < 2 || d > 9) return words::number(n) + " fratto " + words::number(d);
        return fractionWords(n, d);
    }
    std::string text = top;
    if (v.fractionBarVisible) text += text.empty() ? "fratto" : " fratto";
    if (!bottom.empty()) text += (text.empty() ? "" : " ") + bottom;
    return text;
}

// A score count as it is said: a count the panel leaves blank is none yet.
std::string count(const std::string& shown) {
    const std::string t = trimmed(shown);
    return t.empty() ? "0" : t;
}

std::string withHeading(const char* heading, const std::string& value, const char* unit = "") {
    const std::string v = trimmed(value);
    if (v.empty()) return heading;
    return std::string(heading) + " " + v + unit;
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
std::string typedEcho(const ExerciseView& before, const ExerciseView& after) {
    const std::string top0 = digitsOf(before.lblRisultato1), top1 = digitsOf(after.lblRisultato1);
    const std::string bottom0 = digitsOf(before.lblRisultatoB), bottom1 = digitsOf(after.lblRisultatoB);
    const bool bar0 = before.fractionBarVisible, bar1 = after.fractionBarVisible;
    if (top0 == top1 && bottom0 == bottom1 && bar1 && !bar0) return "fratto";
    if (bar0 != bar1) {
        if (!bar1 && top1.empty() && bottom1.empty()) return "cancellata la frazione";
        return {};
    }
    if (bottom0 == bottom1 && oneDigitMore(top0, top1)) return words::number(top1.back() - '0');
    if (top0 == top1 && bar1 && oneDigitMore(bottom0, bottom1)) return fraction(after);
    if (top0 == top1 && !bottom0.empty() && bottom1.empty()) return "cancellato il denominatore";
    if (bottom0 == bottom1 && top1.size() < top0.size() && top0.starts_with(top1))
        return top1.empty() ? "cancellato il numeratore" : "numeratore " + words::sentence(top1);
    return {};
}

}  // namespace

SpokenView spokenView(const ExerciseView& v) {
    return {
        .square = square(v.tiles),
        .fraction = fraction(v),
        .score = {withHeading("Operazione", v.LblOperazione), withHeading("Risposte esatte", v.lblRisEsatte),
                  withHeading("Risposte errate", v.lblRisErrate),
                  withHeading("Tempo parziale", v.LblTempoParziale, " secondi"),
                  withHeading("Tempo totale", v.LblTempoTotale, " secondi")},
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

ChangeWords changeWords(const ExerciseView& before, const ExerciseView& after) {
    ChangeWords w;
    const std::string fractionBefore = fraction(before), fractionAfter = fraction(after);
    // The fraction to build, at each new exercise, even when it comes again.
    const bool newExercise = after.LblOperazione != before.LblOperazione;
    if (after.fractionTyped && !newExercise) w.echo = typedEcho(before, after);
    if (!w.echo.empty()) {
        const bool barDrawn = w.echo == "fratto";
        const bool numeratorDigit = !after.fractionBarVisible && digitsOf(after.lblRisultato1).size() >
                                                                     digitsOf(before.lblRisultato1).size();
        w.echoNamesKey = barDrawn || numeratorDigit;
    } else if ((newExercise || fractionAfter != fractionBefore) && isNumber(trimmed(after.lblRisultatoB))) {
        w.fraction = "Frazione: " + fractionAfter;
    }
    // The outcome and the score it makes, in one sentence.
    if (!after.lblEsito.empty() && after.lblEsito != before.lblEsito)
        w.outcome = after.lblEsito + ". " +
                    (after.explanation.empty() ? "" : words::sentence(after.explanation) + " ") +
                    "Risposte esatte " + count(after.lblRisEsatte) + ", errate " + count(after.lblRisErrate);
    // At a new exercise even a square that reads as before is a new one.
    const std::string squareAfter = square(after.tiles);
    if (squareAfter != square(before.tiles) || newExercise) w.square = "Il quadrato: " + squareAfter;
    return w;
}

void addSentence(std::string& text, const std::string& sentence) {
    if (sentence.empty()) return;
    if (!text.empty()) text += ". ";
    text += sentence;
}

}  // namespace

std::string noticeBetween(const ExerciseView& before, const ExerciseView& after) {
    const ChangeWords w = changeWords(before, after);
    std::string notice;
    for (const std::string* part : {&w.echo, &w.fraction, &w.outcome, &w.square}) addSentence(notice, *part);
    return notice;
}

Telling tellingBetween(const ExerciseView& before, const ExerciseView& after) {
    const ChangeWords w = changeWords(before, after);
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

std::string FocusTelling::next(const ExerciseView& before, const ExerciseView& after) {
    Telling told = tellingBetween(before, after);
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

std::string pressHeard(const ExerciseView& before, const ExerciseView& after) {
    if (after.LblOperazione != before.LblOperazione) return {};
    std::string heard;
    const std::string fractionAfter = fraction(after);
    const bool typed = after.fractionTyped && !typedEcho(before, after).empty();
    if (!typed && fractionAfter != fraction(before) && isNumber(trimmed(after.lblRisultatoB)))
        heard = "Frazione: " + fractionAfter;
    const std::string squareAfter = square(after.tiles);
    if (squareAfter != square(before.tiles))
        heard += (heard.empty() ? "" : ". ") + ("Il quadrato: " + squareAfter);
    return heard;
}

std::string keyDescription(std::string_view whatItDoes, std::string_view whyIdle, std::string_view made) {
    std::string text(made);
    addSentence(text, std::string(whatItDoes));
    if (!whyIdle.empty()) addSentence(text, "Ora non fa niente: " + std::string(whyIdle));
    return text;
}

std::string rowName(std::string_view said) {
    return said.empty() ? std::string() : "riga: " + std::string(said);
}

std::string helpPanelName(std::string_view caption, std::string_view outcome) {
    std::string text(outcome);
    addSentence(text, std::string(caption));
    return text;
}

std::string openingNotice(std::string_view task, const ExerciseView& opened) {
    const std::string said = spokenLine(task);
    const std::string rest = noticeBetween(ExerciseView{}, opened);
    if (said.empty() || rest.empty()) return said + rest;
    return said + ". " + rest;
}

}  // namespace melvora

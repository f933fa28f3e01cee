/*
 * Runs the exercise in which the pupil types the fraction that a square shows. On-screen keys and
 * keyboard codes lead to the same editing methods, which change the numerator, denominator and bar
 * held in v_, while the two setters switch "Linea" and "Verifica" as the text changes. The check
 * joins both texts and compares them with the answer held by quarters_. SiSi() writes that answer
 * into the display, NoNo() clears the entry for another try until the refusals run out, and
 * NuovaFrazione() resets the entry and draws the next square.
 */
#include "exercise1/exercise1.h"

#include "common/keycodes.h"
#include "common/words.h"
#include "exercise1/exercise1layout.h"
#include "screen/spokenview.h"

namespace melvora {

namespace {

ExerciseScreen::Shape shape(const Words& words) {
    // At the start only the digits and "Cancella" are enabled. "Linea" and "Verifica" wait for
    // text in the display, "Nuova" and "Esco" for the end of an exercise.
    std::vector<bool> enabled(Exercise1::keyCount, true);
    for (int k : {Exercise1::Linea, Exercise1::Verifica, Exercise1::Nuova, Exercise1::Esco})
        enabled[static_cast<std::size_t>(k)] = false;
    return ExerciseScreen::Shape{
        .keyCount = Exercise1::keyCount,
        .scanEnd = 14,  // "Esco" is never reached by scanning
        .firstKey = 0,
        .verificaKey = Exercise1::Verifica,
        .nuovaKey = Exercise1::Nuova,
        .exitKey = Exercise1::Esco,
        .inertKeys = {},
        .keysEnabled = std::move(enabled),
        .tileTemplate = {450, 7440, 1830, 660},
        .keyWords = ExerciseScreen::captionWords(exercise1layout::keypad, Exercise1::keyCount, words),
        .scanRows = {exercise1layout::scanRows.begin(), exercise1layout::scanRows.end()},
        .passOverIdleKeys = true,
    };
}

// A display without a number is either "?" or empty, and both must count as nothing typed. The
// characters themselves are not checked.
bool holdsDigits(const std::string& text) {
    return !text.empty() && text != "?";
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    // Text made only of spaces ends here, since npos is no valid start for substr().
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

// The base class is built first, so figura_ and ports_ are ready when quarters_ takes them. The
// numerator is then set directly, without its setter, because shape() has already left "Linea"
// disabled.
Exercise1::Exercise1(Ports ports)
    : ExerciseScreen(ports, shape(ports.aids.words())),
      quarters_(figura_, ports_.clock, ports_.random, *this) {
    v_.lblRisultato1 = std::string("?");  // GCC 12 warns falsely (-Wrestrict) on the bare literal
    v_.displayColour = firstColour;
    v_.fractionTyped = true;
}

void Exercise1::setNumerator(std::string text) {
    // An unchanged text returns before the key rule runs, so a key switched elsewhere keeps its
    // state. Callers that need a certain state must set it themselves.
    if (text == v_.lblRisultato1) return;
    v_.lblRisultato1 = std::move(text);
    setKeyEnabled(Linea, holdsDigits(v_.lblRisultato1));
}

void Exercise1::setDenominator(std::string text) {
    if (text == v_.lblRisultatoB) return;
    v_.lblRisultatoB = std::move(text);
    setKeyEnabled(Verifica, holdsDigits(v_.lblRisultatoB));
}

void Exercise1::clearEntry() {
    setNumerator("?");
    setDenominator("");
    v_.fractionBarVisible = false;
}

// ---- the window and its exercises ----

void Exercise1::Load() {
    ScegliFigura();
    v_.LblOperazione = score_.operationText();
    setHelpVisible(false);
}

void Exercise1::ScegliFigura() {
    // The square is drawn first because the sentence is made from what v_ shows at that moment.
    quarters_.DisegnaQuarti();
    // The question, as exercise 2 says the fraction it asks for: what the
    // square shows, as each exercise begins.
    say("Il quadrato: " + spokenView(v_).square);
}

void Exercise1::NuovaFrazione() {
    figura_.NascondiParti();
    // Key 0 is enabled ahead of the others so that it can take the focus.
    setKeyEnabled(0, true);
    giveFocus(FocusTarget::key(0));
    for (int k = 1; k <= 9; ++k) setKeyEnabled(k, true);
    // Set explicitly, because setNumerator("?") does nothing when the display already shows "?".
    setKeyEnabled(Linea, false);
    setKeyEnabled(Cancella, true);
    for (int k : {Verifica, Nuova, Esco}) setKeyEnabled(k, false);
    setNumerator("?");
    setDenominator("");
    v_.displayColour = nextColour;
    // The count moves on before its text is read for the label below.
    score_.nextOperation();
    resetRefusals();  // three refusals must fall within one exercise
    v_.LblOperazione = score_.operationText();
    v_.lblEsito.clear();
    v_.LblTempoParziale.clear();
    ScegliFigura();
}

// ---- typing the fraction ----

// The fraction as the pupil has typed it so far, for the voice: the
// numerator as a number, "fratto" once the bar is drawn, then the fraction
// in words ("tre quarti", "dodici fratto quindici").
std::string Exercise1::typedWords() const {
    const std::string top = holdsDigits(v_.lblRisultato1) ? v_.lblRisultato1 : std::string();
    if (top.empty()) return {};
    // The numerator holds at most two digits by the time this runs, so stoi() stays in range: "12"
    // is said "dodici".
    const std::string numerator = words::number(std::stoi(top));
    if (!v_.fractionBarVisible) return numerator;
    if (!holdsDigits(v_.lblRisultatoB)) return numerator + " fratto";
    return spokenView(v_).fraction;
}

// Comparing the words before and after an edit keeps a key silent when it changed nothing, such as
// a third digit.
void Exercise1::sayTyped(const std::string& before) {
    const std::string now = typedWords();
    if (now != before) say(now);
}

void Exercise1::ScriviCifra(int k) {
    if (k < 0 || k > 9) return;  // only the digit keys write
    const std::string before = typedWords();
    const char digit = static_cast<char>('0' + k);
    // The placeholder must go before the digit is added, or "?" and 3 would make "?3". An empty
    // numerator then becomes "3", and its setter enables "Linea".
    if (v_.lblRisultato1 == "?") setNumerator("");
    if (v_.fractionBarVisible) {
        if (v_.lblRisultatoB == "?") setDenominator("");
        // Unlike the numerator, the denominator may begin with 0, so 0 and 4 give "04".
        setDenominator(v_.lblRisultatoB + digit);
    } else {
        setNumerator(v_.lblRisultato1 + digit);
        // A numerator cannot begin with 0.
        if (v_.lblRisultato1.front() == '0') setNumerator("");
    }
    // A third digit is dropped, not shifted in.
    if (v_.lblRisultato1.size() > 2) setNumerator(v_.lblRisultato1.substr(0, 2));
    if (v_.lblRisultatoB.size() > 2) setDenominator(v_.lblRisultatoB.substr(0, 2));
    sayTyped(before);
}

void Exercise1::TracciaLinea() {
    const std::string before = typedWords();
    // From here on ScriviCifra() writes to the denominator. This method does not check the
    // numerator, so the caller must see that "Linea" is enabled.
    v_.fractionBarVisible = true;
    sayTyped(before);
}

void Exercise1::CancellaRisposta() {
    if (v_.lblRisultato1.empty()) return;
    // From 3/4 the first press gives 3/? and the second "?" without a bar. With the bar drawn and
    // no denominator yet, one press clears everything.
    if (holdsDigits(v_.lblRisultatoB)) {
        setDenominator("?");  // first step: the denominator goes, the bar stays
    } else {
        clearEntry();  // second step: back to the start of the entry
    }
}

void Exercise1::CancellaUltima() {
    // "12" becomes "1", then empty, and further presses do nothing. The denominator and the bar
    // are left as they are.
    if (!v_.lblRisultato1.empty()) setNumerator(v_.lblRisultato1.substr(0, v_.lblRisultato1.size() - 1));
}

// ---- the check and its outcome ----

void Exercise1::VerificaRisposta() {
    // Numerator "3" and denominator "4" become "3/4". The text is kept in the member because
    // describeAnswer() reports it later.
    rispostaAlunno_ = trimmed(v_.lblRisultato1 + "/" + v_.lblRisultatoB);
    // Texts, not numbers: 1/2 is not 2/4, and neither is 2/04.
    showOutcome(rispostaAlunno_ == quarters_.rispostaAttesa());
}

// The answer is the one stored by the last check, not what the display holds now.
void Exercise1::describeAnswer(RecordEvent& event) const {
    event.asked = quarters_.rispostaAttesa();
    event.answer = rispostaAlunno_;
    event.layout = quarters_.layout();
}

void Exercise1::FineEsercizio() {
    for (int k = 0; k <= Verifica; ++k) setKeyEnabled(k, false);
    setKeyEnabled(Nuova, true);
    giveFocus(FocusTarget::key(Nuova));
    setKeyEnabled(Esco, true);
}

void Exercise1::SiSi() {
    v_.displayColour = colours::red;
    const std::string& expected = quarters_.rispostaAttesa();
    // The last two characters are the bar and a one-digit denominator: "3/4" gives "3" here and
    // "4" below. The size tests keep the unsigned subtraction from wrapping on a shorter text.
    setNumerator(expected.size() >= 2 ? expected.substr(0, expected.size() - 2) : std::string());
    v_.fractionBarVisible = true;
    setDenominator(expected.empty() ? std::string() : expected.substr(expected.size() - 1));
    v_.lblEsito.clear();
    setKeypadEnabled(true);
    // This has to follow the setters and setKeypadEnabled(), because writing the answer enables
    // "Linea" and "Verifica" again.
    for (int k = 0; k <= Verifica; ++k) setKeyEnabled(k, false);
    setKeyEnabled(Nuova, true);
    setKeyEnabled(Esco, true);
    giveFocus(FocusTarget::key(Nuova));
    setHelpVisible(false);
}

void Exercise1::NoNo() {
    // True means the refusals have run out, and the answer is then shown as if help had been
    // accepted. Otherwise the pupil tries the same square again.
    if (countRefusal()) {
        // The panel stays behind the message until the answer is shown.
        showThreeRefusalsMessage();
        SiSi();
    } else {
        setHelpVisible(false);
        setKeypadEnabled(true);
        giveFocus(FocusTarget::key(0));
        clearEntry();  // the same figure, its answer and its running clock wait
    }
    v_.lblEsito.clear();
}

// ---- what the keys do ----

void Exercise1::ownKeyAction(int i) {
    if (i >= 0 && i <= 9) {
        ScriviCifra(i);
        return;
    }
    switch (i) {
        case Linea:
            TracciaLinea();
            break;
        case Cancella:
            CancellaRisposta();
            break;
        // "Verifica", "Nuova" and "Esco" do nothing here; shape() names them to the base class.
        default:
            break;
    }
}

void Exercise1::enterAction(int i) {
    if (i == Cancella) {
        // With nothing to clear, the focus is not moved either.
        if (v_.lblRisultato1.empty()) return;
        CancellaRisposta();
        giveFocus(FocusTarget::key(Cancella));
        return;
    }
    keyAction(i);
}

// An empty result means there is no reason to give. The tests mirror the editing rules, so a
// change to ScriviCifra() or CancellaRisposta() must be repeated here.
std::string Exercise1::ownWhyIdle(int i) const {
    const bool bar = v_.fractionBarVisible;
    const std::string& top = v_.lblRisultato1;
    if (i >= 0 && i <= 9) {
        if (bar)
            return v_.lblRisultatoB.size() >= 2 ? ports_.aids.words().said(Phrase::IdleDenominatorTwoDigits)
                                                : "";
        if (top.size() >= 2 && top != "?") return ports_.aids.words().said(Phrase::IdleNumeratorTwoDigits);
        // ScriviCifra() would drop this 0, as it cannot begin a numerator. After a 1 it is
        // accepted and makes 10.
        if (i == 0 && !holdsDigits(top)) return ports_.aids.words().said(Phrase::IdleNumeratorNoZero);
        return {};
    }
    switch (i) {
        case Linea:
            if (!keyEnabled(Linea)) return ports_.aids.words().said(Phrase::IdleNumeratorFirst);
            return bar ? ports_.aids.words().said(Phrase::IdleLineThere) : "";
        case Cancella:
            // An empty numerator makes CancellaRisposta() return at once, and "?" with no bar and
            // no denominator is already the cleared state.
            if (top.empty() || (top == "?" && !bar && v_.lblRisultatoB.empty()))
                return ports_.aids.words().said(Phrase::IdleNothingToClear);
            return {};
        case Verifica:
            if (keyEnabled(Verifica)) return {};
            return bar ? ports_.aids.words().said(Phrase::IdleDenominatorFirst)
                       : ports_.aids.words().said(Phrase::IdleFractionFirst);
        default:
            return {};
    }
}

// Only digits, L and C are matched to a key. V, N and E give -1, although keyboardAction() handles
// them.
int Exercise1::keyPressedBy(int code) const {
    using namespace keys;
    if (code >= digit(0) && code <= digit(9)) return code - digit0;
    if (code >= keypad(0) && code <= keypad(9)) return code - keypad0;
    if (code == letter('L')) return Linea;
    if (code == letter('C')) return Cancella;
    return -1;
}

// True means the code belongs to this exercise, even when its key is disabled and nothing happens.
// The focused key i matters only for ENTER.
bool Exercise1::keyboardAction(int i, int code) {
    using namespace keys;
    auto digitKey = [this](int k) {
        // Digits typed while the keys are disabled are ignored, and the focus stays where it was.
        if (!keyEnabled(k)) return;
        ScriviCifra(k);
        giveFocus(FocusTarget::key(k));
    };
    if (code >= digit(0) && code <= digit(9)) {
        digitKey(code - digit0);
        return true;
    }
    if (code >= keypad(0) && code <= keypad(9)) {
        digitKey(code - keypad0);
        return true;
    }
    switch (code) {
        case letter('L'):
            if (keyEnabled(Linea)) {
                TracciaLinea();
                giveFocus(FocusTarget::key(Linea));
            }
            return true;
        case letter('C'):
            if (keyEnabled(Cancella) && !v_.lblRisultato1.empty()) {
                CancellaRisposta();
                giveFocus(FocusTarget::key(Cancella));
            }
            return true;
        case letter('V'):
            if (keyEnabled(Verifica)) giveFocus(FocusTarget::key(Verifica));  // the check needs ENTER
            return true;
        case letter('N'):
            if (keyEnabled(Nuova)) {
                // The focus does not stay here, since NuovaFrazione() disables this key and moves
                // the focus to key 0.
                giveFocus(FocusTarget::key(Nuova));
                NuovaFrazione();
            }
            return true;
        case letter('E'):
            if (keyEnabled(Esco)) giveFocus(FocusTarget::key(Esco));  // leaving needs ENTER
            return true;
        case backspace:
            CancellaUltima();  // it checks no key: it edits the shown numerator even in a closed exercise
            return true;
        case enter:
            enterAction(i);
            return true;
        // F2 is taken as handled without doing anything.
        case f2:
            return true;
        default:
            return false;
    }
}

}  // namespace melvora

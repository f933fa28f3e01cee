#include "exercise2/exercise2.h"

#include <algorithm>

#include "common/keycodes.h"
#include "common/spokentext.h"
#include "common/words.h"
#include "exercise2/exercise2layout.h"

namespace melvora {

namespace {

constexpr Rect tileTemplate{2280, 7005, 1830, 660};

// The +/- keys say which row they change: the coloured parts (the
// numerator's row) or the parts (the denominator's).
std::vector<std::string> keyWords(const Words& words) {
    auto said = ExerciseScreen::captionWords(exercise2layout::keypad, Exercise2::keyCount, words);
    const auto caption = [&words](int i) {
        const std::string name = "Option2(" + std::to_string(i) + ")";
        for (const ControlSpec& c : exercise2layout::keypad)
            if (c.name == name) return shownCaption(c.text, words);
        return std::string_view{};
    };
    for (int key : {Exercise2::PartiPiu, Exercise2::PartiMeno})
        said[static_cast<std::size_t>(key)] =
            words::keyInRow(caption(Exercise2::CaptionDenominatore), caption(key), words);
    for (int key : {Exercise2::ColoratePiu, Exercise2::ColorateMeno})
        said[static_cast<std::size_t>(key)] =
            words::keyInRow(caption(Exercise2::CaptionNumeratore), caption(key), words);
    return said;
}

ExerciseScreen::Shape shape(const Words& words) {
    // In the window's design only the four +/- keys are enabled; the two
    // caption keys sit in a frame that is disabled for good.
    return ExerciseScreen::Shape{
        .keyCount = Exercise2::keyCount,
        .scanEnd = 8,  // "Esci" is never reached by scanning
        .firstKey = Exercise2::PartiPiu,
        .verificaKey = Exercise2::Verifica,
        .nuovaKey = Exercise2::Nuova,
        .exitKey = Exercise2::Esci,
        .inertKeys = {Exercise2::CaptionNumeratore, Exercise2::CaptionDenominatore},
        .keysEnabled = {true, true, true, true, true, true, false, false, false},
        .tileTemplate = tileTemplate,
        .keyWords = keyWords(words),
        .scanRows = {exercise2layout::scanRows.begin(), exercise2layout::scanRows.end()},
        .countingKeys = {Exercise2::PartiPiu, Exercise2::PartiMeno, Exercise2::ColoratePiu,
                         Exercise2::ColorateMeno},
    };
}

}  // namespace

// The ports are copied, not moved: the shape reads the pupil's words from them.
Exercise2::Exercise2(Ports ports) : ExerciseScreen(ports, shape(ports.aids.words())) {}

void Exercise2::Load() {
    // The nine tiles already exist, hidden, from the construction of the figure.
    v_.LblOperazione = score_.operationText();
    GeneraFrazione();
    MostraFrazione();
    AvviaTempo();
}

void Exercise2::GeneraFrazione() {
    ports_.random.seed(ports_.clock.timeOfDay());
    int n = 0;
    int d = 0;
    firstCheck_ = true;
    if (ports_.aids.choices.practice == TeacherChoices::adaptivePractice) {
        // The denominator aimed at; its numerators all as likely, as in the usual draw.
        d = adaptive_.nextDenominator(ports_.random, today_);
        n = chooseCase(ports_.random, d - 1);
    } else {
        // A whole (n = d) is thrown away with both its numbers. The loop ends
        // after a couple of passes with any fair generator; the bound only
        // keeps a broken one from hanging the window.
        for (int pass = 0; pass < 100000; ++pass) {
            d = chooseCase(ports_.random, 9);
            n = chooseCase(ports_.random, d);
            if (n != d) break;
        }
    }
    if (n == d) {
        d = d < 2 ? 2 : d;
        n = d - 1;
    }
    numeratoreDato_ = static_cast<std::uint8_t>(n);
    denominatoreDato_ = static_cast<float>(d);
    // The pupil's answer counts the parts one short (its parts counter), so
    // the expected text does too: 3/7 is expected as "3/6".
    rispostaAttesa_ = std::to_string(n) + "/" + std::to_string(d - 1);
}

void Exercise2::MostraFrazione() {
    v_.lblRisultato1 = std::to_string(numeratoreDato_);
    v_.fractionBarVisible = true;
    v_.lblRisultatoB = std::to_string(denominatoreDato());
    say(ports_.aids.words().fraction(numeratoreDato_, denominatoreDato()));
}

void Exercise2::NuovaFrazione() {
    GeneraFrazione();
    MostraFrazione();
    figura_.NascondiParti();
    setKeyEnabled(PartiPiu, true);
    giveFocus(FocusTarget::key(PartiPiu));
    setKeyEnabled(PartiMeno, true);
    setKeyEnabled(ColoratePiu, true);
    setKeyEnabled(ColorateMeno, true);
    setKeyEnabled(Verifica, false);
    setKeyEnabled(Nuova, false);
    setKeyEnabled(Esci, false);
    score_.nextOperation();
    contaParti_ = 0;
    contaColorate_ = 0;
    v_.LblOperazione = score_.operationText();
    v_.lblEsito.clear();
    v_.LblTempoParziale.clear();
    AvviaTempo();
}

void Exercise2::AumentaParti() {
    figura_.NascondiParti();
    contaParti_ = static_cast<std::uint8_t>(contaParti_ + 1 >= 10 ? 1 : contaParti_ + 1);
    contaColorate_ = 0;
    DisegnaParti();
}

void Exercise2::DiminuisciParti() {
    figura_.NascondiParti();
    contaParti_ = static_cast<std::uint8_t>(contaParti_ <= 1 ? 1 : contaParti_ - 1);
    contaColorate_ = 0;
    DisegnaParti();
}

void Exercise2::DisegnaParti() {
    // k + 1 parts for k = 1..8; k = 0 and k = 9 leave the square empty.
    if (contaParti_ >= 1 && contaParti_ <= 8) figura_.DisegnaParti(contaParti_ + 1);
}

void Exercise2::AumentaColorate() {
    const int d = denominatoreDato();
    const int c = contaColorate_ + 1;
    contaColorate_ = static_cast<std::uint8_t>(c >= d + 1 ? d : c);
    setKeyEnabled(Verifica, true);
    ColoraParti();
}

void Exercise2::DiminuisciColorate() {
    contaColorate_ = static_cast<std::uint8_t>(contaColorate_ <= 1 ? 1 : contaColorate_ - 1);
    setKeyEnabled(Verifica, true);
    ColoraParti();
}

void Exercise2::ColoraParti() {
    for (int t = 1; t <= 9; ++t) figura_.Colora(t, t <= contaColorate_ ? colours::red : colours::white);
}

void Exercise2::VerificaRisposta() {
    rispostaAlunno_ = std::to_string(contaColorate_) + "/" + std::to_string(contaParti_);
    const bool right = rispostaAlunno_ == rispostaAttesa_;
    if (firstCheck_) adaptive_.add(static_cast<int>(denominatoreDato_), right, today_);
    firstCheck_ = false;
    showOutcome(right);
}

void Exercise2::takeHistory(std::vector<record::WorkedQuestion> questions,
                            const std::array<std::string, AdaptiveDraw::largest + 1>& reopenedOn,
                            const std::string& today) {
    today_ = today;
    adaptive_.takeHistory(std::move(questions), reopenedOn);
}

void Exercise2::describeAnswer(RecordEvent& event) const {
    event.asked = std::to_string(numeratoreDato_) + "/" + std::to_string(denominatoreDato());
    // What the square shows, as the teacher reads it: the parts counter k
    // draws k + 1 parts, and none at 0 or 9.
    event.parts = contaParti_ >= 1 && contaParti_ <= 8 ? contaParti_ + 1 : 0;
    event.coloured = event.parts > 0 ? std::min<int>(contaColorate_, event.parts) : 0;
    event.answer = std::to_string(event.coloured) + "/" + std::to_string(event.parts);
}

void Exercise2::lockKeypad() {
    for (int k : {PartiPiu, PartiMeno, ColoratePiu, ColorateMeno, Verifica}) setKeyEnabled(k, false);
    setKeyEnabled(Nuova, true);
    setKeyEnabled(Esci, true);
}

void Exercise2::FineEsercizio() {
    lockKeypad();
    giveFocus(FocusTarget::key(Nuova));
}

void Exercise2::SiSi() {
    setKeypadEnabled(true);
    lockKeypad();
    setHelpVisible(false);
    figura_.NascondiParti();
    figura_.DisegnaParti(denominatoreDato());
    for (int t = 1; t <= numeratoreDato_; ++t) figura_.Colora(t, colours::red);
    giveFocus(FocusTarget::key(Nuova));
}

void Exercise2::NoNo() {
    setHelpVisible(false);
    setKeypadEnabled(true);
    const bool third = countRefusal();
    giveFocus(FocusTarget::key(PartiPiu));
    if (third) {
        showThreeRefusalsMessage();
        SiSi();
    } else {
        contaParti_ = 0;
        contaColorate_ = 0;
        figura_.NascondiParti();
    }
    v_.lblEsito.clear();
}

void Exercise2::ownKeyAction(int i) {
    switch (i) {
        case PartiPiu:
            AumentaParti();
            break;
        case PartiMeno:
            DiminuisciParti();
            break;
        case ColoratePiu:
            AumentaColorate();
            break;
        case ColorateMeno:
            DiminuisciColorate();
            break;
        default:
            break;  // the caption keys cannot be reached
    }
}

std::string Exercise2::ownWhyIdle(int i) const {
    // Parts are drawn for one to eight steps of the parts counter only.
    const bool divided = contaParti_ >= 1 && contaParti_ <= 8;
    const int parts = contaParti_ + 1;
    switch (i) {
        case ColoratePiu:
        case ColorateMeno:
            if (!divided) return ports_.aids.words().said(Phrase::IdleNotDivided);
            if (i == ColoratePiu) {
                if (contaColorate_ >= parts) return ports_.aids.words().said(Phrase::IdleAllColoured);
                if (contaColorate_ >= denominatoreDato())
                    return ports_.aids.words().said(Phrase::IdleNoMoreThanDenominator);
                return {};
            }
            if (contaColorate_ == 1) return ports_.aids.words().said(Phrase::IdleOnePartOnly);
            // The count of coloured parts can run past the parts drawn: it
            // comes down one press at a time before a part turns white.
            if (contaColorate_ > parts) return ports_.aids.words().said(Phrase::IdleCountPastParts);
            return {};
        case PartiMeno:
            // It may draw the two parts another way, but never fewer.
            return contaParti_ == 1 && contaColorate_ == 0
                       ? ports_.aids.words().said(Phrase::IdleTwoPartsAtLeast)
                       : "";
        case Verifica:
            return v_.keys[static_cast<std::size_t>(Verifica)].enabled
                       ? ""
                       : ports_.aids.words().said(Phrase::IdleColourOneFirst);
        default:
            return {};
    }
}

bool Exercise2::keyboardAction(int i, int code) {
    using namespace keys;
    // Digits and letters only select a key; ENTER makes it act. N is the one
    // letter that acts at once.
    auto select = [this](int key) { giveFocus(FocusTarget::key(key)); };
    switch (code) {
        case digit(1):
        case keypad(1):
            select(ColoratePiu);
            return true;
        case digit(2):
        case keypad(2):
            select(ColorateMeno);
            return true;
        case digit(3):
        case keypad(3):
            select(PartiPiu);
            return true;
        case digit(4):
        case keypad(4):
            select(PartiMeno);
            return true;
        case digit(8):
        case keypad(5):
            select(Nuova);
            return true;
        case letter('V'):
            select(Verifica);
            return true;
        case letter('E'):
            select(Esci);
            return true;
        case letter('N'):
            if (canTakeFocus(FocusTarget::key(Nuova))) {
                select(Nuova);
                NuovaFrazione();
            }
            return true;
        case enter:
            keyAction(i);
            return true;
        case digit(5):
        case digit(6):
        case digit(7):
        case digit(9):
        case colon:
        case letter('C'):
        case f2:
        case backspace:
        case plus:
        case minus:
            return true;  // accepted, with no effect
        default:
            return false;
    }
}

}  // namespace melvora

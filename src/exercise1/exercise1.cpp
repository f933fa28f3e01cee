#include "exercise1/exercise1.h"

namespace melvora {

namespace {

ExerciseScreen::Shape shape() {
    std::vector<bool> enabled(Exercise1::keyCount, true);
    for (int k : {Exercise1::Linea, Exercise1::Verifica, Exercise1::Nuova, Exercise1::Esco})
        enabled[static_cast<std::size_t>(k)] = false;
    return ExerciseScreen::Shape{
        .keyCount = Exercise1::keyCount,
        .scanEnd = 14,  // "Esco" is never reached by scanning
        .firstKey = 0,
        .inertKeys = {},
        .keysEnabled = std::move(enabled),
        .tileTemplate = {450, 7440, 1830, 660},
    };
}

}  // namespace

Exercise1::Exercise1(Ports ports)
    : ExerciseScreen(std::move(ports), shape()),
      host_(*this),
      quarters_(figura_, ports_.clock, ports_.random, host_) {
    v_.lblRisultato1 = "?";
}

void Exercise1::Host::clearFractionDisplay() {
    e_.v_.lblRisultato1 = "?";
    e_.v_.lblRisultatoB.clear();
    e_.v_.line1Visible = false;
}

void Exercise1::Load() {
    ScegliFigura();
    v_.LblOperazione = score_.operationText();
    setHelpVisible(false);
}

void Exercise1::ScegliFigura() { quarters_.DisegnaQuarti(); }

void Exercise1::SiSi() {
    v_.displayColour = colours::red;
    const std::string& expected = quarters_.rispostaAttesa();
    v_.lblRisultato1 = expected.substr(0, expected.size() - 2);
    v_.line1Visible = true;
    v_.lblRisultatoB = expected.substr(expected.size() - 1);
    v_.lblEsito.clear();
    setFrame4Enabled(true);
    for (int k = 0; k <= Verifica; ++k) setKeyEnabled(k, false);
    setKeyEnabled(Nuova, true);
    setKeyEnabled(Esco, true);
    giveFocus(FocusTarget::key(Nuova));
    setHelpVisible(false);
}

void Exercise1::NoNo() {
    if (countRefusal()) {
        showThreeRefusalsMessage();
        SiSi();
    } else {
        setHelpVisible(false);
        setFrame4Enabled(true);
        giveFocus(FocusTarget::key(0));
        v_.lblRisultato1 = "?";
        v_.lblRisultatoB.clear();
        v_.line1Visible = false;
    }
    v_.lblEsito.clear();
}

// The fraction keypad comes with its own work; until then its keys show and
// take the focus but write nothing.
void Exercise1::keyAction(int /*i*/) {}
bool Exercise1::keyboardAction(int /*i*/, int /*code*/) { return false; }

}  // namespace melvora

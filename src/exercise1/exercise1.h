#pragma once
#include <string>

#include "exercise1/quarterfigure.h"
#include "screen/exercisescreen.h"

namespace melvora {

// Exercise 1: the square in quarters, one to three of them coloured; the
// pupil writes the fraction of the coloured parts on the keypad. The fraction
// being typed lives in the display itself: the numerator label, the
// denominator label and the bar between them.
class Exercise1 final : public ExerciseScreen, private QuarterHost {
public:
    enum Key : int { Linea = 10, Cancella = 11, Verifica = 12, Nuova = 13, Esco = 14, keyCount = 15 };

    static constexpr Colour firstColour = colours::ink;  // the first exercise after opening
    static constexpr Colour nextColour = colours::rust;  // every exercise after it

    explicit Exercise1(Ports ports);

    void Load() override;
    void NuovaFrazione() override;
    void ScegliFigura();
    void VerificaRisposta() override;
    void FineEsercizio() override;
    void SiSi() override;
    void NoNo() override;

    // What each key does to the fraction being typed.
    void ScriviCifra(int k);  // the digit rule
    void TracciaLinea();
    void CancellaRisposta();  // "Cancella": first the denominator, then the whole entry
    void CancellaUltima();    // Backspace: the numerator loses its last character

    const std::string& rispostaAttesa() const { return quarters_.rispostaAttesa(); }
    const std::string& rispostaAlunno() const { return rispostaAlunno_; }
    const QuarterFigure& quarters() const { return quarters_; }

    // What the quarter figure asks of the window around it.
    void AvviaTempo() override { ExerciseScreen::AvviaTempo(); }

private:
    void clearFractionDisplay() override { clearEntry(); }
    void ownKeyAction(int i) override;
    std::string ownWhyIdle(int i) const override;
    bool keyboardAction(int i, int code) override;
    int keyPressedBy(int code) const override;
    void enterAction(int i);  // ENTER on the focused key i
    int exerciseNumber() const override { return 1; }
    void describeAnswer(RecordEvent& event) const override;

    // Setting a display's text runs its rule at once: "Linea" follows the
    // numerator, "Verifica" the denominator.
    void setNumerator(std::string text);
    void setDenominator(std::string text);
    void clearEntry();  // "?" over an empty denominator, no bar
    std::string typedWords() const;
    void sayTyped(const std::string& before);  // the typed fraction, when a key changed it
    bool keyEnabled(int k) const { return v_.keys[static_cast<std::size_t>(k)].enabled; }

    QuarterFigure quarters_;
    std::string rispostaAlunno_;
};

}  // namespace melvora

#pragma once
#include <string>

#include "figure/quarterfigure.h"
#include "screen/exercisescreen.h"

namespace melvora {

// Exercise 1: the square in quarters, one to three of them coloured; the
// pupil writes the fraction of the coloured parts on the keypad. The fraction
// being typed lives in the display itself: the numerator label, the
// denominator label and the bar between them.
class Exercise1 final : public ExerciseScreen {
public:
    enum Key : int { Linea = 10, Cancella = 11, Verifica = 12, Nuova = 13, Esco = 14, keyCount = 15 };

    static constexpr Colour firstColour = Colour::fromRgb(0x0000C0);  // the first exercise after opening
    static constexpr Colour nextColour = Colour::fromRgb(0xC04000);   // every exercise after it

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

private:
    // The quarter figure clears the display and starts the clock through this.
    class Host final : public QuarterHost {
    public:
        explicit Host(Exercise1& e) : e_(e) {}
        void clearFractionDisplay() override;
        void AvviaTempo() override { e_.AvviaTempo(); }

    private:
        Exercise1& e_;
    };

    void ownKeyAction(int i) override;
    bool keyboardAction(int i, int code) override;
    void enterAction(int i);  // ENTER on the focused key i

    // Setting a display's text runs its rule at once: "Linea" follows the
    // numerator, "Verifica" the denominator.
    void setNumerator(std::string text);
    void setDenominator(std::string text);
    void clearEntry();  // "?" over an empty denominator, no bar
    bool keyEnabled(int k) const { return v_.keys[static_cast<std::size_t>(k)].enabled; }

    Host host_;
    QuarterFigure quarters_;
    std::string rispostaAlunno_;
};

}  // namespace melvora

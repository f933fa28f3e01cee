#pragma once
#include <string>

#include "figure/quarterfigure.h"
#include "screen/exercisescreen.h"

namespace melvora {

// Exercise 1: the square in quarters, one to three of them coloured; the
// pupil writes the fraction of the coloured parts.
class Exercise1 final : public ExerciseScreen {
public:
    enum Key : int { Linea = 10, Cancella = 11, Verifica = 12, Nuova = 13, Esco = 14, keyCount = 15 };

    explicit Exercise1(Ports ports);

    void Load();
    void ScegliFigura();
    void SiSi() override;
    void NoNo() override;

    const std::string& rispostaAttesa() const { return quarters_.rispostaAttesa(); }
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

    void keyAction(int i) override;
    bool keyboardAction(int i, int code) override;

    Host host_;
    QuarterFigure quarters_;
};

}  // namespace melvora

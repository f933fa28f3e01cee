#pragma once
#include <string>

#include "common/palette.h"
#include "common/ports.h"
#include "exercise1/quarterhost.h"
#include "figure/figura.h"

namespace melvora {

// Exercise 1's question: the square in quarters, one to three of them in one
// colour, and the fraction the pupil has to write for them.
class QuarterFigure {
public:
    QuarterFigure(Figura& figura, Clock& clock, Random& random, QuarterHost& host);

    void DisegnaQuarti();
    void PreparaQuesito();
    void ColoraQuarti();

    // "1/4", "2/4" or "3/4" once a question is drawn; empty before.
    const std::string& rispostaAttesa() const { return rispostaAttesa_; }
    // Which of the three layouts shows this question's quarters, 1 to 3; 0 before.
    int layout() const { return layout_; }
    // The colour of this question's coloured quarters.
    Colour questionColour() const { return questionColour_; }

private:
    Figura& figura_;
    Clock& clock_;
    Random& random_;
    QuarterHost& host_;
    std::string rispostaAttesa_;
    int layout_ = 0;
    Colour questionColour_ = colours::white;
};

}  // namespace melvora

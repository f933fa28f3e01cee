/*
 * Sets one question: DisegnaQuarti places the tiles in a drawn layout, PreparaQuesito blanks them
 * and the fraction, and ColoraQuarti colours some and stores the expected answer.
 */
#include "exercise1/quarterfigure.h"

#include <cstddef>

#include "exercise1/quarterlayouts.h"

namespace melvora {

QuarterFigure::QuarterFigure(Figura& figura, Clock& clock, Random& random, QuarterHost& host)
    : figura_(figura), clock_(clock), random_(random), host_(host) {}

void QuarterFigure::DisegnaQuarti() {
    random_.seed(clock_.timeOfDay());
    layout_ = chooseCase(random_, quarterLayouts.count);
    figura_.PosizionaParti(quarterLayouts.layout(layout_));
    PreparaQuesito();
    ColoraQuarti();
}

void QuarterFigure::PreparaQuesito() {
    // ColoraQuarti paints only the pattern's own tiles, so without this the previous question's
    // colours would remain.
    figura_.SbiancaParti();
    host_.clearFractionDisplay();
}

void QuarterFigure::ColoraQuarti() {
    random_.seed(clock_.timeOfDay());
    const int colour = chooseCase(random_, static_cast<int>(quarterColours.size()));
    const int pattern = chooseCase(random_, static_cast<int>(quarterPatterns.size()));
    questionColour_ = quarterColours[static_cast<std::size_t>(colour - 1)];
    // Draws count from 1, the table from 0: a drawn 6 reads index 5, tiles 1 and 3, "2/4".
    const QuarterPattern& coloured = quarterPatterns[static_cast<std::size_t>(pattern - 1)];
    rispostaAttesa_ = coloured.rispostaAttesa;
    for (int k : coloured.colouredTiles()) figura_.Colora(k, questionColour_);
    // The pupil's time starts only when the question is complete on the screen.
    host_.AvviaTempo();
}

}  // namespace melvora

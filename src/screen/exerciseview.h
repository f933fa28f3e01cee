#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/palette.h"
#include "figure/figura.h"
#include "screen/keyface.h"

namespace melvora {

// Everything an exercise window shows, copied onto the widgets after every event.
struct ExerciseView {
    std::string lblRisultato1;            // big fraction display, upper label
    std::string lblRisultatoB;            // big fraction display, lower label
    Colour displayColour = colours::ink;  // both display labels and the bar
    bool fractionBarVisible = false;      // Line1, between the display labels
    bool fractionTyped = false;           // the display holds what the pupil types, not a given fraction
    std::string lblEsito;
    // Under the square, with the help panel: the kind of mistake named.
    std::string explanation;
    std::string LblOperazione, lblRisEsatte, lblRisErrate, LblTempoParziale, LblTempoTotale;
    bool helpVisible = false;     // the help panel fraAiuto
    bool keypadEnabled = true;    // the keypad's frame Frame4
    std::vector<KeyFace> keys;    // Option2(0..)
    std::array<KeyFace, 2> help;  // Option3(0) "SI", Option3(1) "NO"
    FocusTarget focus;
    // Scanning by rows: the highlight is on the whole row that holds the key
    // in focus, whose keys all wear the focus colour.
    bool scanOnRow = false;
    Figura::Tiles tiles;  // pic10(1..9)

    bool operator==(const ExerciseView&) const = default;
};

}  // namespace melvora

#include "screen/spokenview.h"

#include <cctype>

#include "common/spokentext.h"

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
    if (isNumber(top) && isNumber(bottom) && v.fractionBarVisible)
        return fractionWords(std::stoi(top), std::stoi(bottom));
    std::string text = top;
    if (v.fractionBarVisible) text += text.empty() ? "fratto" : " fratto";
    if (!bottom.empty()) text += (text.empty() ? "" : " ") + bottom;
    return text;
}

std::string withHeading(const char* heading, const std::string& value, const char* unit = "") {
    const std::string v = trimmed(value);
    if (v.empty()) return heading;
    return std::string(heading) + " " + v + unit;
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

std::string noticeBetween(const ExerciseView& before, const ExerciseView& after) {
    std::string notice;
    const auto add = [&notice](const std::string& text) {
        if (text.empty()) return;
        if (!notice.empty()) notice += ". ";
        notice += text;
    };
    const std::string fractionBefore = fraction(before), fractionAfter = fraction(after);
    // The fraction to build, at each new exercise, even when it comes again.
    const bool newExercise = after.LblOperazione != before.LblOperazione;
    if ((newExercise || fractionAfter != fractionBefore) && isNumber(trimmed(after.lblRisultatoB)))
        add("Frazione: " + fractionAfter);
    if (!after.lblEsito.empty() && after.lblEsito != before.lblEsito) add(after.lblEsito);
    const std::string squareBefore = square(before.tiles), squareAfter = square(after.tiles);
    if (squareAfter != squareBefore) add("Il quadrato: " + squareAfter);
    return notice;
}

}  // namespace melvora

/*
 * Turns a Variant into the flat list of ControlSpec entries from which a window is built. Texts,
 * outline, frame positions and one background come from the variant, and the rest is fixed here.
 * Positions are in twips while line widths are in pixels, which is why squareBounds converts the
 * outline's width before adding it. Each frame is listed ahead of the controls that name it as
 * their container.
 */
#include "screen/screenlayout.h"

#include <algorithm>

namespace melvora::screenlayout {

// The layout tables are laid out to read like the tables they come from.
// clang-format off

namespace {

constexpr Font heading{"MS Sans Serif", 8.25, true};
constexpr Font value{"Arial", 14.25, true};
constexpr Font big{"Arial", 48, true};
constexpr Colour lineInk = colours::systemWindowText;
// The middle of each score column, where its value stands: the headings'
// words sit there, between the column lines, whatever the font's spaces.
constexpr std::array<int, 5> scoreColumns{60 + 330, 855 + 345, 1590 + 345, 2400 + 345, 3300 + 345};

// The left edge also picks the width: 60 gets 660, any other 690. The centres then agree with
// scoreColumns, 60 + 330 = 390 for the first and 855 + 345 = 1200 for the second, so a column
// moved here has to be moved there as well.
ControlSpec scoreValue(std::string_view name, int left, Colour textColour, std::string_view tooltip = {}) {
    return {.name = name, .kind = ControlKind::Label, .container = "frmElaborazione",
            .rect = {left, 960, left == 60 ? 660 : 690, 480}, .font = value, .textColour = textColour,
            .align = Align::Centre, .tooltip = tooltip};
}

ControlSpec scoreLine(std::string_view name, Point from, Point to) {
    return {.name = name, .kind = ControlKind::Line, .container = "frmElaborazione", .from = from, .to = to,
            .backColour = lineInk, .lineWidth = 1};
}

}  // namespace

// Searches the list of exercise2 whichever window asks, building it anew on each call, and returns
// a copy of the first match's text.
std::string helpText(std::string_view name) {
    for (const ControlSpec& c : controls(exercise2))
        if (c.name == name) return std::string(c.text);
    // An unknown name gives the same empty string as a control that has no text.
    return {};
}

std::vector<ControlSpec> controls(const Variant& variant) {
    // QtExerciseWindow finds its controls by these names and dereferences what it gets, so a name
    // changed here must change there too.
    std::vector<ControlSpec> c{
        {.name = "Label1", .kind = ControlKind::Label, .rect = {0, 0, 11925, 390}, .text = variant.label1,
         .font = {"Arial", 15.75, true}, .textColour = colours::ink, .backColour = colours::titleBand, .opaque = true},
        {.name = "Label10", .kind = ControlKind::Label, .rect = {0, 390, 11985, 435}, .text = variant.label10,
         .font = {"Arial", 15.75, true}, .textColour = colours::ink, .backColour = colours::titleBand, .opaque = true},
        {.name = "lblRisultato1", .kind = ControlKind::Label, .rect = {6165, 1575, 2130, 1215},
         .text = variant.lblRisultato1, .font = big, .textColour = colours::ink, .align = Align::Centre},
        {.name = "lblRisultatoB", .kind = ControlKind::Label, .rect = {6165, 2565, 2130, 1215}, .font = big,
         .textColour = colours::ink, .align = Align::Centre},
        {.name = "Line1", .kind = ControlKind::Line, .from = {6690, 2655}, .to = {7890, 2655},
         .backColour = colours::ink, .lineWidth = 5, .visible = false},
        {.name = "lblEsito", .kind = ControlKind::Label, .rect = {300, 5205, 4560, 1290},
         .font = {"Arial", 60, true}, .textColour = colours::ink, .align = Align::Centre},
        {.name = "explanation", .kind = ControlKind::Label, .rect = {300, 4290, 4560, 840},
         .font = {"Arial", 13.5, true}, .textColour = colours::ink, .align = Align::Centre, .visible = false},
    };
    // The array is local, but the names are literals and stay valid in the returned specs.
    const char* outlineNames[] = {"Line6", "Line7", "Line8", "Line9"};
    // The outline's points are read in pairs, start then end: side 0 takes points 0 and 1, side 3
    // takes 6 and 7, so a variant needs eight of them.
    for (std::size_t i = 0; i < 4; ++i)
        c.push_back({.name = outlineNames[i], .kind = ControlKind::Line, .from = variant.outlineLines[2 * i],
                     .to = variant.outlineLines[2 * i + 1], .backColour = colours::outlineGrey,
                     .lineWidth = variant.outlineWidth, .ends = LineEnds::Square});

    c.push_back({.name = "frmElaborazione", .kind = ControlKind::Frame, .rect = variant.frmElaborazione,
                 .text = "ELABORAZIONE", .font = {"Arial", 9.75, true}, .backColour = colours::lightCyan, .border = true});
    c.push_back({.name = "Label5", .kind = ControlKind::Label, .container = "frmElaborazione",
                 .rect = {150, 360, 4005, 255}, .text = "Oper.    Risp.       Risp.    Tempo      Tempo ",
                 .font = heading, .columns = scoreColumns});
    // This second heading line has four words, none under "Oper.", so the first centre is dropped
    // and "esatte" stands at 1200, below the first "Risp.".
    c.push_back({.name = "Label3", .kind = ControlKind::Label, .container = "frmElaborazione",
                 .rect = {360, 690, 3615, 255}, .text = "        esatte      errate   parziale     totale",
                 .font = heading, .columns = std::span(scoreColumns).subspan(1)});
    c.push_back(scoreValue("LblOperazione", 60, colours::blue));
    c.push_back(scoreValue("lblRisEsatte", 855, colours::blue));
    c.push_back(scoreValue("lblRisErrate", 1590, colours::blue));
    c.push_back(scoreValue("LblTempoParziale", 2400, colours::red, "Secondi impiegati per ogni risposta"));
    c.push_back(scoreValue("LblTempoTotale", 3300, colours::red, "Secondi impiegati per ogni esercizio"));
    // The separators run between the values: the first value ends at 60 + 660 = 720 and the next
    // begins at 855, with this line at 750.
    c.push_back(scoreLine("Line3", {750, 450}, {750, 1320}));
    c.push_back(scoreLine("Line2", {1560, 390}, {1560, 1260}));
    c.push_back(scoreLine("Line4", {2250, 360}, {2250, 1230}));
    c.push_back(scoreLine("Line5", {3150, 390}, {3150, 1230}));

    // Only the panel starts hidden. Its question and two keys carry no flag of their own, and
    // mirror() switches the panel alone.
    c.push_back({.name = "fraAiuto", .kind = ControlKind::Frame,
                 .rect = {variant.fraAiuto.x, variant.fraAiuto.y, 2670, 1695}, .text = "AIUTO",
                 .font = {"Arial", 9.75, true}, .backColour = colours::lightCyan, .border = true, .visible = false});
    c.push_back({.name = "LblAiuto", .kind = ControlKind::Label, .container = "fraAiuto",
                 .rect = {120, 300, 2385, 585}, .text = helpQuestion, .font = {"Arial", 21.75, true},
                 .backColour = variant.lblAiutoBack, .opaque = true, .align = Align::Centre});
    c.push_back({.name = "Option3(0)", .kind = ControlKind::OptionKey, .container = "fraAiuto",
                 .rect = {120, 960, 1155, 615}, .text = "SI", .font = {"Arial", 20.25, true},
                 .backColour = colours::keyFace});
    c.push_back({.name = "Option3(1)", .kind = ControlKind::OptionKey, .container = "fraAiuto",
                 .rect = {1365, 960, 1155, 615}, .text = "NO", .font = {"Arial", 20.25, true},
                 .backColour = colours::keyFace});
    return c;
}

// clang-format on

Rect squareBounds(const Variant& variant) {
    // Starting from the first point rather than from zero keeps the origin out of the bounds; it
    // also means the outline must have at least one point.
    int left = variant.outlineLines[0].x, top = variant.outlineLines[0].y, right = left, bottom = top;
    for (const Point& p : variant.outlineLines) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // Half of each line's thickness lies outside its points, so the bounds grow by that much on
    // every side: a width of 2 moves left and top out by one twipsPerPixel and adds two to the
    // width and height. Multiplying before dividing keeps the half pixel of an odd width.
    const int half = variant.outlineWidth * twipsPerPixel / 2;
    return {left - half, top - half, right - left + 2 * half, bottom - top + 2 * half};
}

}  // namespace melvora::screenlayout

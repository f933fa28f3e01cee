// The colours as every eye sees them. Each colour is passed through the
// simulations of protanopia, deuteranopia and tritanopia (the full-severity
// matrices of Machado, Oliveira and Fernandes, 2009, on linear RGB), then
// the contrast ratio of accessibility guidelines is taken. Under high
// contrast every coloured part stands at least 3:1 against white for every
// eye; the texts and keys of the exercise windows keep 4.5:1.
#include "common/contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "exercise1/exercise1layout.h"
#include "exercise1/quarterlayouts.h"
#include "exercise2/exercise2layout.h"
#include "screen/screenlayout.h"

namespace melvora {
namespace {

struct Vision {
    const char* name;
    std::array<std::array<double, 3>, 3> m;
};

constexpr std::array<Vision, 4> visions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

double linear(int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
int encoded(double v) {
    v = std::clamp(v, 0.0, 1.0);
    const double e = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(e * 255));
}

Colour seenBy(const Vision& vision, Colour c) {
    const double rgb[3] = {linear((c.rgb >> 16) & 0xFF), linear((c.rgb >> 8) & 0xFF), linear(c.rgb & 0xFF)};
    std::uint32_t out = 0;
    for (const auto& row : vision.m)
        out = out << 8 |
              static_cast<std::uint32_t>(encoded(row[0] * rgb[0] + row[1] * rgb[1] + row[2] * rgb[2]));
    return Colour::fromRgb(out);
}

double luminance(Colour c) {
    return 0.2126 * linear((c.rgb >> 16) & 0xFF) + 0.7152 * linear((c.rgb >> 8) & 0xFF) +
           0.0722 * linear(c.rgb & 0xFF);
}
double ratio(Colour a, Colour b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The weakest contrast of the two colours over the four ways of seeing.
double weakestRatio(Colour a, Colour b) {
    double weakest = 1e9;
    for (const Vision& v : visions) weakest = std::min(weakest, ratio(seenBy(v, a), seenBy(v, b)));
    return weakest;
}

std::string hex(Colour c) {
    char s[8];
    std::snprintf(s, sizeof s, "#%06X", static_cast<unsigned>(c.rgb));
    return s;
}

// Every colour a part of the square can be painted in: exercise 1's five
// question colours and exercise 2's red.
std::vector<Colour> tileColours() {
    std::vector<Colour> all(quarterColours.begin(), quarterColours.end());
    all.push_back(colours::red);
    return all;
}

TEST(ColourVision, TheSimulationGivesWhatWasMeasuredOfTheUsualColours) {
    // Cyan under protanopia: nearly white, 1.13:1 as measured on the usual colours.
    const Colour cyan = seenBy(visions[1], colours::cyan);
    EXPECT_NEAR(static_cast<double>((cyan.rgb >> 16) & 0xFF), 0xED, 1) << hex(cyan);
    EXPECT_NEAR(static_cast<double>((cyan.rgb >> 8) & 0xFF), 0xF1, 1) << hex(cyan);
    EXPECT_EQ(cyan.rgb & 0xFF, 0xFFu) << hex(cyan);
    EXPECT_NEAR(ratio(cyan, colours::white), 1.13, 0.02);
    // For normal vision, as measured: yellow, cyan and green barely stand out; red and magenta do.
    const struct {
        Colour c;
        double measured;
    } usual[] = {{colours::yellow, 1.07},
                 {colours::cyan, 1.25},
                 {colours::green, 1.37},
                 {colours::red, 4.0},
                 {colours::magenta, 3.14}};
    for (const auto& u : usual) EXPECT_NEAR(ratio(u.c, colours::white), u.measured, 0.01) << hex(u.c);
    // Grey is grey to every eye.
    for (const Vision& v : visions) EXPECT_EQ(seenBy(v, colours::etchGrey), colours::etchGrey) << v.name;
}

TEST(ColourVision, UnderHighContrastEveryColouredPartStandsOutFromWhiteForEveryEye) {
    for (const Colour usual : tileColours()) {
        const Colour strong = contrast::shown(usual, true);
        std::string measured = hex(usual) + " painted " + hex(strong) + ":";
        for (const Vision& v : visions) {
            const Colour seen = seenBy(v, strong);
            const double r = ratio(seen, colours::white);
            char line[64];
            std::snprintf(line, sizeof line, " %s %s %.2f:1", v.name, hex(seen).c_str(), r);
            measured += line;
            EXPECT_GE(r, 3.0) << hex(strong) << " under " << v.name;
        }
        // Told from the tile's dark edge and the square's outline by the mark
        // and the white stripes, not by colour: the parts a tile meets are white.
        std::printf("%s\n", measured.c_str());
    }
}

TEST(ColourVision, WithoutHighContrastTheColoursAreTheUsualOnes) {
    for (const Colour c : tileColours()) EXPECT_EQ(contrast::shown(c, false), c) << hex(c);
    for (const Colour c : {colours::ink, colours::rust, colours::red, colours::white, colours::systemWindow})
        EXPECT_EQ(contrast::shown(c, false), c) << hex(c);
    // White, the uncoloured part, and the fraction's blue stay as they are.
    for (const Colour c : {colours::white, colours::ink, colours::systemWindow})
        EXPECT_EQ(contrast::shown(c, true), c) << hex(c);
}

// The window system's button face, behind exercise 1, as Qt's own style paints it.
constexpr Colour buttonFace = Colour::fromRgb(0xEFEFEF);

Colour resolved(Colour c) {
    if (c == colours::systemButtonFace || c == colours::systemWindow) return buttonFace;
    if (c == colours::systemButtonText || c == colours::systemWindowText) return colours::black;
    return c;
}

// Every text of the two exercise windows on what lies behind it: its own
// back when opaque, else its frame's, else the window's; the keys' captions
// on the key's face with and without the focus, and the focus ring on the
// focused face.
TEST(ColourVision, UnderHighContrastTextsKeysAndFocusKeepFourAndAHalfToOneForEveryEye) {
    struct Pair {
        std::string what;
        Colour text, back;
    };
    std::vector<Pair> pairs;
    for (const screenlayout::Variant* variant : {&screenlayout::exercise1, &screenlayout::exercise2}) {
        std::vector<ControlSpec> rows = screenlayout::controls(*variant);
        const auto keypad = variant == &screenlayout::exercise1
                                ? std::span<const ControlSpec>(exercise1layout::keypad)
                                : std::span<const ControlSpec>(exercise2layout::keypad);
        rows.insert(rows.end(), keypad.begin(), keypad.end());
        const auto backOf = [&](std::string_view container) {
            for (const ControlSpec& r : rows)
                if (r.name == container) return r.backColour;
            return variant->window.backColour;
        };
        const std::string window(variant->window.name);
        for (const ControlSpec& r : rows) {
            const std::string what = window + " " + std::string(r.name);
            if (r.kind == ControlKind::Label && !r.text.empty())
                pairs.push_back({what, r.textColour, r.opaque ? r.backColour : backOf(r.container)});
            if (r.kind == ControlKind::OptionKey) {
                pairs.push_back({what, r.textColour, colours::keyFace});
                pairs.push_back({what + " focused", r.textColour, colours::keyFocused});
            }
        }
        // The fraction display in each of its colours, the answer's red as painted under high contrast.
        for (const Colour c : {colours::ink, colours::rust, colours::red})
            pairs.push_back(
                {window + " display " + hex(c), contrast::shown(c, true), variant->window.backColour});
    }
    pairs.push_back({"focus ring", colours::black, colours::keyFocused});
    for (const Pair& p : pairs) {
        const Colour text = resolved(p.text), back = resolved(p.back);
        EXPECT_GE(weakestRatio(text, back), 4.5) << p.what << ": " << hex(text) << " on " << hex(back);
    }
}

// A lit row is seen at a glance: every key of it wears the dark ring, which
// stands at least 3:1 against its own face, against the unlit keys beside it
// and against the frame the keys stand on, for every eye, with and without
// high contrast. The faces' change alone (the usual key to the lit one) is
// printed for comparison: far too faint on its own.
TEST(ColourVision, ALitRowStandsOutThreeToOneAgainstWhatIsAroundIt) {
    for (const bool strong : {false, true}) {
        const auto shown = [&](Colour c) { return resolved(contrast::shown(c, strong)); };
        const Colour ring = shown(colours::focusRing);
        std::vector<std::pair<std::string, Colour>> around = {{"its own face", shown(colours::keyFocused)},
                                                              {"an unlit key", shown(colours::keyFace)}};
        for (const screenlayout::Variant* variant : {&screenlayout::exercise1, &screenlayout::exercise2}) {
            std::vector<ControlSpec> rows = screenlayout::controls(*variant);
            const auto keypad = variant == &screenlayout::exercise1
                                    ? std::span<const ControlSpec>(exercise1layout::keypad)
                                    : std::span<const ControlSpec>(exercise2layout::keypad);
            rows.insert(rows.end(), keypad.begin(), keypad.end());
            for (const ControlSpec& key : rows) {
                if (key.kind != ControlKind::OptionKey) continue;
                Colour frame = variant->window.backColour;
                for (const ControlSpec& r : rows)
                    if (r.name == key.container) frame = r.backColour;
                around.push_back(
                    {std::string(variant->window.name) + " " + std::string(key.container), shown(frame)});
            }
        }
        for (const auto& [what, c] : around)
            EXPECT_GE(weakestRatio(ring, c), 3.0) << (strong ? "high contrast, " : "") << "the ring on "
                                                  << what << ": " << hex(ring) << " on " << hex(c);
        std::printf(
            "%s: the lit face %s against the unlit %s %.2f:1; the ring %s on them %.2f:1 and %.2f:1\n",
            strong ? "high contrast" : "usual colours", hex(shown(colours::keyFocused)).c_str(),
            hex(shown(colours::keyFace)).c_str(), ratio(shown(colours::keyFocused), shown(colours::keyFace)),
            hex(ring).c_str(), weakestRatio(ring, shown(colours::keyFocused)),
            weakestRatio(ring, shown(colours::keyFace)));
    }
}

}  // namespace
}  // namespace melvora

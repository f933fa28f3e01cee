#pragma once
// Exercise 1's window logic with recording ports, opened on a chosen first
// question, and the pupil's hands: taps, clicks, SPACE and ENTER, in every
// way of pressing a key. Shared by the exercise 1 tests.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/keycodes.h"
#include "exercise1/exercise1.h"
#include "fakes/recorders.h"

namespace melvora::exercise1test {

using K = Exercise1::Key;

// Written out here rather than taken from the class, so that a wrong constant
// there shows.
inline constexpr Colour firstBlue = Colour::fromRgb(0x0000C0);  // the first exercise after opening
inline constexpr Colour nextBrown = Colour::fromRgb(0xC04000);  // every later exercise
inline constexpr Colour answerRed = Colour::fromRgb(0xFF0000);  // the answer shown by the program

inline const std::string applause = "/opt/melvora/Applause.wav";
inline const std::string threeRefusalsTitle = "Attenzione";
inline const std::string threeRefusalsText = "Hai già fatto 3 tentativi. \rOra intervengo io. ";

inline const std::vector<int> onlyNuovaAndEsco{K::Nuova, K::Esco};

// A draw in the middle of case `chosen`'s share of [0, 1).
inline double mid(int chosen, int cases) {
    return (chosen - 0.5) / cases;
}

// The ways of pressing a keypad key: a click, its digit on the main keyboard
// or on the numeric keypad, ENTER on the focused key.
enum class Mode { Mouse, MainKeyboard, NumericKeypad, Enter };

inline const char* nameOf(Mode m) {
    switch (m) {
        case Mode::Mouse:
            return "mouse";
        case Mode::MainKeyboard:
            return "main keyboard";
        case Mode::NumericKeypad:
            return "numeric keypad";
        case Mode::Enter:
            return "SPACE to the key, then ENTER";
    }
    return "?";
}

// One keyboard event: a key-down with its character, or a key-up.
struct Step {
    bool down;
    int code;
    int character;
};

inline std::vector<Step> tapOf(int code, int character) {
    return {{true, code, character}, {false, code, 0}};
}

inline std::vector<Step> join(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline const std::vector<Step> enterTap = tapOf(keys::enter, 13);
inline const std::vector<Step> spaceTap = tapOf(keys::space, ' ');
inline const std::vector<Step> backspaceTap = tapOf(keys::backspace, 8);
inline std::vector<Step> digitTap(int k) {
    return tapOf(keys::digit(k), '0' + k);
}
inline std::vector<Step> keypadTap(int k) {
    return tapOf(keys::keypad(k), '0' + k);
}
inline std::vector<Step> letterTap(char capital) {
    return tapOf(keys::letter(capital), capital - 'A' + 'a');
}

class Exercise1Test : public ::testing::Test {
protected:
    RecordingPorts world;
    std::unique_ptr<Exercise1> e;

    // Two quarters coloured, tiles 1 and 3: "2/4".
    void SetUp() override { open(6); }

    // A freshly opened window whose first question is `pattern` in `layout`
    // and `colour`.
    void open(int pattern, int layout = 1, int colour = 1) {
        scriptQuestion(pattern, layout, colour);
        e = std::make_unique<Exercise1>(world.ports());
        e->Load();
        e->Activate();
    }
    // The draws of the next question.
    void scriptQuestion(int pattern, int layout = 1, int colour = 1) {
        world.random.script({mid(layout, 3), mid(colour, 5), mid(pattern, 14)});
    }

    const ExerciseView& v() const { return e->view(); }
    const KeyFace& key(int i) const { return v().keys[static_cast<std::size_t>(i)]; }

    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.down)
                e->keyDown(s.code, s.character);
            else
                e->keyUp(s.code);
        }
    }
    void click(FocusTarget target) {
        ASSERT_TRUE(e->mousePress(target)) << "the control took no click";
        e->mouseRelease(target);
    }
    void click(int k) { click(FocusTarget::key(k)); }

    // SPACE until key k has the focus; false when scanning does not reach it.
    bool scanTo(int k) {
        for (int i = 0; i <= K::keyCount; ++i) {
            if (v().focus == FocusTarget::key(k)) return true;
            run(spaceTap);
        }
        return v().focus == FocusTarget::key(k);
    }

    // One press as the pupil makes it: a digit, 'L' for "Linea", 'C' for
    // "Cancella" and 'B' for Backspace (a keyboard key in every mode). A key
    // that cannot be used at the moment is simply not pressed.
    void press(Mode m, char token) {
        if (token == 'B') return run(backspaceTap);
        const bool digit = token >= '0' && token <= '9';
        const int k = digit ? token - '0' : token == 'L' ? K::Linea : K::Cancella;
        switch (m) {
            case Mode::Mouse:
                if (e->mousePress(FocusTarget::key(k))) e->mouseRelease(FocusTarget::key(k));
                break;
            case Mode::MainKeyboard:
                run(digit ? digitTap(k) : letterTap(token));
                break;
            case Mode::NumericKeypad:
                run(digit ? keypadTap(k) : letterTap(token));
                break;
            case Mode::Enter:
                if (scanTo(k)) run(enterTap);
                break;
        }
    }
    void type(Mode m, std::string_view tokens) {
        for (char t : tokens) press(m, t);
    }
    void type(std::string_view tokens) { type(Mode::Mouse, tokens); }

    void check() { click(K::Verifica); }
    // 1/2 is never a quarter fraction.
    void wrongCheck() {
        type("1L2");
        check();
        ASSERT_TRUE(v().helpVisible);
    }
    void rightCheck() {
        type(e->rispostaAttesa().substr(0, 1) + "L4");
        check();
        ASSERT_EQ(v().lblEsito, "Esatto");
    }
    void refuse() { click(FocusTarget::help(1)); }
    void accept() { click(FocusTarget::help(0)); }

    std::vector<int> usableKeys() const {
        std::vector<int> usable;
        for (int k = 0; k < K::keyCount; ++k)
            if (v().keys[static_cast<std::size_t>(k)].usable) usable.push_back(k);
        return usable;
    }
    std::vector<int> tilesIn(Colour c) const {
        std::vector<int> tiles;
        for (int t = 1; t <= Figura::tileCount; ++t)
            if (e->figura().tile(t).colour == c) tiles.push_back(t);
        return tiles;
    }
    void expectDisplay(const std::string& n, const std::string& d, bool bar) const {
        EXPECT_EQ(v().lblRisultato1, n);
        EXPECT_EQ(v().lblRisultatoB, d);
        EXPECT_EQ(v().fractionBarVisible, bar);
    }
    void expectNoKeyPressed() const {
        for (int k = 0; k < K::keyCount; ++k) EXPECT_FALSE(key(k).value) << "key " << k << " shows pressed";
    }
    // The keys' own flags: 0..9, "Linea", "Cancella", "Verifica", "Nuova frazione", "Esco".
    std::array<bool, K::keyCount> flags() const {
        std::array<bool, K::keyCount> f{};
        for (int k = 0; k < K::keyCount; ++k) f[static_cast<std::size_t>(k)] = key(k).enabled;
        return f;
    }
};

// The keys' own flags, one mark per key: "0" to "9", then "Linea",
// "Cancella", "Verifica", "Nuova frazione", "Esco"; 'x' enabled, '.' not.
// Blanks are only for reading.
inline std::array<bool, K::keyCount> flagsOf(std::string_view marks) {
    std::array<bool, K::keyCount> f{};
    std::size_t k = 0;
    for (char m : marks)
        if (m != ' ') f.at(k++) = m == 'x';
    if (k != f.size()) throw std::logic_error("one mark per key: " + std::string(marks));
    return f;
}

//                                         0..9       LCVNE
inline const std::array<bool, K::keyCount> startFlags = flagsOf("xxxxxxxxxx .x...");
inline const std::array<bool, K::keyCount> closedFlags = flagsOf(".......... ...xx");

}  // namespace melvora::exercise1test

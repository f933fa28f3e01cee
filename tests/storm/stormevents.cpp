/*
 * Turns dice draws into the keys, indices, clock jumps and forced draws that the windows receive,
 * and turns events back into readable text. The generators keep no state besides the Dice, so the
 * same dice state gives the same result, which repeating a run by its seed relies on. The draws
 * lean towards values at the edges, such as midnight or an index just past the last control.
 * commonText() builds on keyText() and characterText(), and a subject can fall back on it for
 * events it does not word itself.
 */
#include "storm/stormevents.h"

#include <climits>
#include <cmath>
#include <sstream>

#include "common/keycodes.h"

namespace melvora::storm {

// ---- keys ----

// The keys the windows give a meaning to, with the character each types.
Key meaningfulKey(Dice& dice) {
    using namespace keys;
    // Eight equal chances, with 6 and 7 both going to the default, so a quarter of the keys come
    // from its table.
    switch (dice.below(8)) {
        case 0: {
            const int d = dice.below(10);
            return {digit(d), '0' + d};
        }
        case 1: {
            const int d = dice.below(10);
            return {keypad(d), '0' + d};
        }
        case 2: {
            // S and N stand twice, so each comes up 2 times in 8 and the other letters once.
            static constexpr char letters[] = {'S', 'N', 'V', 'L', 'C', 'E', 'S', 'N'};
            const char c = dice.pick(letters);
            // The code is the same for both cases; just the character differs. For 'S', 83 - 65 +
            // 97 gives 115, which is 's'.
            return {letter(c), dice.chance(80) ? c - 'A' + 'a' : c};
        }
        case 3: {
            const char c = static_cast<char>('A' + dice.below(26));
            return {letter(c), c - 'A' + 'a'};
        }
        case 4:
            return {enter, enter};
        case 5:
            return {space, space};
        default: {
            static constexpr Key others[] = {{backspace, 8}, {tab, 9},  {f2, 0},   {other, 0},
                                             {other, '+'},   {58, ':'}, {43, '+'}, {45, '-'}};
            return dice.pick(others);
        }
    }
}

// Any key at all: a code and a character of 0 to 255, each on its own.
Key anyKey(Dice& dice) {
    // Values in braces are evaluated left to right, so the draws fall in the same order with every
    // compiler; as function arguments they might not.
    return {dice.below(256), dice.chance(20) ? 0 : dice.below(256)};
}

std::string keyText(int code) {
    using namespace keys;
    std::ostringstream s;
    s << code;
    if (code >= digit(0) && code <= digit(9))
        s << " '" << static_cast<char>('0' + code - digit0) << "'";
    else if (code >= keypad(0) && code <= keypad(9))
        s << " keypad " << code - keypad0;
    else if (code >= letterA && code <= letterA + 25)
        s << " " << static_cast<char>(code);
    else if (code == enter)
        s << " ENTER";
    else if (code == space)
        s << " SPACE";
    else if (code == backspace)
        s << " Backspace";
    else if (code == f2)
        s << " F2";
    return s.str();
}

std::string characterText(int c) {
    std::ostringstream s;
    s << c;
    // Leaves out the space and the control characters, which would be unreadable in quotes: 65
    // gives "65 'A'", 13 gives just "13".
    if (c > 32 && c < 127) s << " '" << static_cast<char>(c) << "'";
    return s.str();
}

// ---- indices ----

// Mostly an index of the controls, sometimes one just outside them or far off.
int anyIndex(Dice& dice, int count, bool outside) {
    // With outside set, 85% of the indices are real ones, 9% are count to count + 2, and 6% come
    // from the far table. The count must be above 0, because below() divides by it.
    if (!outside || dice.chance(85)) return dice.below(count);
    static constexpr int far[] = {-1, -2, -3, INT_MIN, INT_MAX, -1000000, 1000000};
    return dice.chance(60) ? count + dice.below(3) : dice.pick(far);
}

int outsideIndex(Dice& dice, int count) {
    static constexpr int far[] = {-1, -2, INT_MIN, INT_MAX, -1000000, 1000000};
    // With 4 controls the first half gives 4, 5 or 6; the table adds negative and huge values.
    return dice.chance(50) ? count + dice.below(3) : dice.pick(far);
}

// ---- the clock ----

float wrapped(float t) {
    // fmod keeps the sign of its first argument, so a negative time needs a day added: -10 becomes
    // 86390, while 86410 becomes 10.
    t = std::fmod(t, secondsPerDay);
    return t < 0 ? t + secondsPerDay : t;
}

Event clockEvent(Dice& dice) {
    switch (dice.below(10)) {
        case 0:
            return {Kind::ClockSet, 86'399'000 + dice.below(1000)};  // the last second before midnight
        case 1:
            return {Kind::ClockSet, dice.below(2000)};  // just past midnight
        case 2:
            return {Kind::ClockStep, -dice.below(600'000)};  // set back
        case 3:
        case 4:
            return {Kind::ClockStep, dice.below(3 * 3'600'000)};  // hours away
        // Half of the clock events are these ordinary steps of under 5 seconds, so time mostly
        // moves on in small amounts between the jumps.
        default:
            return {Kind::ClockStep, dice.below(5000)};
    }
}

Event drawEvent(Dice& dice) {
    // The ends of [0, 1) and a generator's strays outside it.
    static constexpr int edges[] = {0, 999'999, 1'000'000, -1, -500'000, 1'500'000, 500'000};
    // In millionths: 999'999 is the last value below 1, and 1'000'000 is 1 itself, already outside
    // the range.
    return {Kind::Draw, dice.chance(70) ? dice.pick(edges) : dice.below(1'000'000)};
}

std::string commonText(const Event& e) {
    std::ostringstream s;
    switch (e.kind) {
        case Kind::KeyDown:
            s << "key down " << keyText(e.a) << ", character " << characterText(e.b);
            break;
        case Kind::KeyUp:
            s << "key up " << keyText(e.a);
            break;
        case Kind::ClockStep:
            // A negative number prints its own sign, so just the plus is added: -1500 reads "clock
            // -1.5 s".
            s << "clock " << (e.a >= 0 ? "+" : "") << e.a / 1000.0 << " s";
            break;
        case Kind::ClockSet:
            s << "clock set to " << e.a / 1000.0 << " s after midnight";
            break;
        case Kind::Draw:
            s << "next draw " << e.a / 1e6;
            break;
        case Kind::Close:
            s << "close box";
            break;
        case Kind::Reopen:
            s << "window closed and opened again";
            break;
        default:
            // Kinds without wording of their own show their raw numbers. The cast is needed
            // because a scoped enum has no stream output.
            s << "event " << static_cast<int>(e.kind) << " " << e.a << " " << e.b << " " << e.c;
            break;
    }
    return s.str();
}

}  // namespace melvora::storm

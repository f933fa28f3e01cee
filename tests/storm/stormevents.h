// What every window of the storm takes alike: the keys, the indices, the
// clock's jumps and the generator's draws, and how they read in a report.
#pragma once
#include <string>

#include "storm/storm.h"

namespace melvora::storm {

inline constexpr float secondsPerDay = 86400.0f;

struct Key {
    int code;
    int character;
};

// The keys the windows give a meaning to, with the character each types.
Key meaningfulKey(Dice& dice);
// Any key at all: a code and a character of 0 to 255, each on its own.
Key anyKey(Dice& dice);
std::string keyText(int code);
std::string characterText(int c);

// Mostly an index of the controls, sometimes one just outside them or far off.
int anyIndex(Dice& dice, int count, bool outside);
int outsideIndex(Dice& dice, int count);

// A time of day, brought back into the day.
float wrapped(float t);
Event clockEvent(Dice& dice);
Event drawEvent(Dice& dice);

// The events every window describes alike.
std::string commonText(const Event& e);

}  // namespace melvora::storm

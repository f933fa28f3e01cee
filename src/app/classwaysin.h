#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/teacherchoices.h"

// The ways in "Chi sei?" is worked by on a machine a class shares: before
// the pupil is known, every way in that a pupil of the class uses, read from
// their own profiles, and none that no pupil uses.
namespace melvora::classwaysin {

// Each pupil's profile alone, over the program's defaults: what the pupil
// uses, whatever the machine's settings say. A profile that cannot be read
// gives the defaults.
std::vector<TeacherChoices> profilesOf(std::string_view classFolder, const std::vector<std::string>& pupils);

// The machine's choices with their ways in (automatic scanning, its pace,
// rounds and first key, switches, dwell, acceptance, pause) taken from the
// profiles:
//   - automatic scanning when a pupil scans, at the slowest pace of them;
//     their switches press, and so does the press switch of a pupil with
//     two (their move switch would press too, so it is left out);
//   - without it, the two switches of the first pupil who has two, or else
//     the one switch of the first who has one;
//   - dwell at the longest time of those who use it;
//   - the longest acceptance and pause of those who use switches.
// When no profile names any way in, the machine's stand as they are.
TeacherChoices forTheClass(TeacherChoices machine, const std::vector<TeacherChoices>& profiles);

}  // namespace melvora::classwaysin

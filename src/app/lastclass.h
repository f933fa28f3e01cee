#pragma once
#include <string>
#include <string_view>

namespace melvora::lastclass {

// The class the teacher last chose in the teacher's window, kept for the next
// time the window opens with no class named: in its own small file, so that
// nothing of the pupils' program changes with it.

// $XDG_CONFIG_HOME/melvora/insegnante.conf, by default under ~/.config. Null
// stands for an unset variable.
std::string fileOf(const char* xdgConfigHome, const char* home);

// The folder kept there; empty when there is none, or the file is not a
// small regular file of that shape.
std::string read(const std::string& file);

// Keeps `folder` there, atomically; false, with why, when it cannot.
bool keep(const std::string& file, std::string_view folder, std::string& problem);

}  // namespace melvora::lastclass

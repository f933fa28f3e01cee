#pragma once
#include <string>

namespace melvora {

// The folder that holds the running program, in UTF-8, with no trailing
// separator, so that "/Applause.wav" can be appended to it as it is.
std::string programFolder();

}  // namespace melvora

#pragma once
#include <string>

namespace melvora {

// The folder that holds the program's own files (its sound and pictures), in
// UTF-8, with no trailing separator, so that "/Applause.wav" can be appended
// to it as it is: the executable's own folder when they lie beside it, as in
// the build folder, else the data folder of the installed program
// (share/melvora beside bin/). It can be asked before the application object
// exists, so that the pictures can be read while Qt connects to the display.
std::string programFolder();

}  // namespace melvora

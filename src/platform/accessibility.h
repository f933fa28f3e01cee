#pragma once

namespace melvora {

// The program's face to screen readers and switch software, on the bridge
// Qt provides (AT-SPI on Linux): keys that can be pressed, named by the word
// their caption spells; top-level windows as frames; the message box as an
// alert. Costs nothing until assistive software asks for the tree.
void installAccessibility();

}  // namespace melvora

#include "app/infopage.h"

#include "common/keycodes.h"

namespace melvora {

void InfoPage::keyDown(int code) {
    if (code == keys::enter || (spaceIsSwitch_ && code == keys::space)) closing_ = true;
}

void InfoPage::clickReleased(bool inside) {
    // A press dragged off the key before it is let go is taken back, as on
    // any button.
    if (inside) closing_ = true;
}

}  // namespace melvora

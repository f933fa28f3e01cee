#pragma once

namespace melvora {

// The instructions page and the author window: one key, "C h i u d i", that
// always has the focus. ENTER presses it, and so does a click let go on it;
// under automatic scanning SPACE is the switch and presses it too. No other
// key does anything, Escape included: the page closes only as the pupil
// chooses.
class InfoPage {
public:
    explicit InfoPage(bool spaceIsSwitch = false) : spaceIsSwitch_(spaceIsSwitch) {}
    void setSpaceIsSwitch(bool on) { spaceIsSwitch_ = on; }

    void keyDown(int code);
    void clickReleased(bool inside);

    // The page is to close: asked once, and then it stays asked.
    bool closing() const { return closing_; }

private:
    bool spaceIsSwitch_;
    bool closing_ = false;
};

}  // namespace melvora

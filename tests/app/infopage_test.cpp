// The instructions and author windows close only as the pupil chooses: ENTER,
// a click let go on "C h i u d i", or SPACE when it is the one switch.
#include "app/infopage.h"

#include <gtest/gtest.h>

#include "common/keycodes.h"

namespace melvora {
namespace {

TEST(InfoPage, OnlyTheCloseKeyClosesIt) {
    struct Case {
        const char* name;
        bool spaceIsSwitch;
        int code;
        bool closes;
    };
    const Case cases[] = {
        {"ENTER presses C h i u d i", false, keys::enter, true},
        {"ENTER under automatic scanning", true, keys::enter, true},
        {"SPACE is the switch under automatic scanning", true, keys::space, true},
        {"SPACE alone does nothing", false, keys::space, false},
        {"Escape does nothing", false, 27, false},
        {"Escape under automatic scanning", true, 27, false},
        {"a digit does nothing", true, keys::digit(1), false},
        {"a letter does nothing", false, keys::letter('C'), false},
    };
    for (const Case& c : cases) {
        InfoPage page(c.spaceIsSwitch);
        page.keyDown(c.code);
        EXPECT_EQ(page.closing(), c.closes) << c.name;
    }
}

TEST(InfoPage, AClickClosesItOnlyWhenLetGoOnTheKey) {
    InfoPage page;
    page.clickReleased(false);
    EXPECT_FALSE(page.closing()) << "a press dragged off the key is taken back";
    page.clickReleased(true);
    EXPECT_TRUE(page.closing());
    page.keyDown(27);
    EXPECT_TRUE(page.closing()) << "once asked, the page stays closing";
}

TEST(InfoPage, TheSwitchCanBeTurnedOnAfterTheStart) {
    InfoPage page;
    page.keyDown(keys::space);
    EXPECT_FALSE(page.closing());
    page.setSpaceIsSwitch(true);
    page.keyDown(keys::space);
    EXPECT_TRUE(page.closing());
}

}  // namespace
}  // namespace melvora

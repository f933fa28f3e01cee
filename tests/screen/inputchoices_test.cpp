// The input model's settings as the logic makes them from the teacher's
// choices: the window system only names the keys of the switches.
#include "screen/inputchoices.h"

#include <gtest/gtest.h>

#include "app/teachersettings.h"

namespace melvora {
namespace {

// A window system that knows F7 as 700, "1" as 49 and the mouse's button.
int fakeKeyOf(const std::string& name) {
    if (name == "F7") return 700;
    if (name == "1") return 49;
    if (name == "clic") return InputModel::leftButton;
    return 0;
}

InputSettings settingsFrom(const std::string& file) {
    settings::SettingsFile f;
    f.path = "/u";
    f.text = file;
    const settings::Outcome out = settings::choose({}, {f});
    EXPECT_TRUE(out.problems.empty()) << out.problems.front();
    return inputSettingsOf(out.choices, fakeKeyOf);
}

TEST(InputChoices, WhatTheTeacherChoseIsWhatTheModelDoes) {
    const InputSettings none = settingsFrom("");
    EXPECT_FALSE(InputModel(none).on()) << "nothing chosen: the model takes nothing";

    const InputSettings s =
        settingsFrom("sosta=1,5\ninterruttore=F7,clic\ntempo-accettazione=300\npausa-dopo=800\n");
    EXPECT_EQ(s.dwellMs, 1500);
    EXPECT_EQ(s.switches, (std::vector<int>{700, InputModel::leftButton}));
    EXPECT_EQ(s.acceptanceMs, 300);
    EXPECT_EQ(s.pauseAfterMs, 800);
    EXPECT_FALSE(s.automaticScanning);
    EXPECT_TRUE(InputModel(s).dwellOn());

    EXPECT_TRUE(settingsFrom("scansione-automatica=2\ninterruttore=1\n").automaticScanning);
    // A name this window system has no key for is no switch at all.
    EXPECT_EQ(settingsFrom("interruttore=F8,1\n").switches, std::vector<int>{49});
}

}  // namespace
}  // namespace melvora

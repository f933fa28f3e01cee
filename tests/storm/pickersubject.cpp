// "Chi sei?" under the storm: its events and the rules it keeps, in a class
// of one to nineteen pupils, with automatic scanning or without, and the two
// switches' keys among the keys.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/pupilpicker.h"
#include "common/keycodes.h"
#include "fakes/fakevoicepacer.h"
#include "storm/stormevents.h"

namespace melvora::storm {

namespace {

// Sends random keys, clicks, Tabs and steps of time to the pupil picker and checks after each that
// it keeps its rules. This recorder takes the place of the program behind the picker, noting the
// names chosen and the times it was told to end. fire() compares focus and page before and after
// an event, and check() judges that together with the recorder. A close leaves the picker in place
// for further events; a reopening replaces it and empties the recorder.
struct RecordingPupils final : PupilNavigator {
    std::vector<std::string> chosen;
    int ended = 0;
    void pupilChosen(const std::string& pupil) override { chosen.push_back(pupil); }
    void endProgram() override { ++ended; }
};

class PickerSubject final : public Subject {
public:
    std::string name() const override { return "Chi sei?"; }

    // The seed fixes the class: seed 0 gives one pupil, 18 gives nineteen, 19 one again. Seeds
    // divisible by 3 scan by themselves. As 19 and 3 share no factor, 57 seeds in a row meet every
    // class size both with and without these scan settings.
    void open(std::uint64_t seed) override {
        const int n = 1 + static_cast<int>(seed % 19);
        pupils_.clear();
        for (int i = 0; i < n; ++i) pupils_.push_back("Alunno " + std::to_string(i + 1));
        // Back to the defaults first, or the scan settings of an earlier seed would stay on.
        choices_ = {};
        if (seed % 3 == 0) {
            choices_.scanStepMs = 1000;
            choices_.restAfterRounds = 2;
        }
        openWindow();
        lastDown_ = {keys::space, keys::space};
    }

    // Of 1000 rolls, 400 give a key down, 250 a key up, 70 a Tab, 80 a click, 160 a step of time,
    // 20 a close and 20 a reopening. Downs and ups are drawn apart, so keys may repeat or stay
    // down.
    Event next(Dice& dice) override {
        const int roll = dice.below(1000);
        if (roll < 400) {
            if (dice.chance(20)) return {Kind::KeyDown, lastDown_.code, lastDown_.character};
            if (dice.chance(25))
                lastDown_ = {dice.chance(50) ? keys::scanMove : keys::scanPress, 0};
            else
                lastDown_ = dice.chance(75) ? meaningfulKey(dice) : anyKey(dice);
            return {Kind::KeyDown, lastDown_.code, lastDown_.character};
        }
        if (roll < 650) return {Kind::KeyUp, dice.chance(80) ? lastDown_.code : anyKey(dice).code};
        if (roll < 720) return {Kind::Tab, dice.below(2)};
        if (roll < 800) return {Kind::MousePress, 1, anyIndex(dice, PupilPicker::keyCount, true)};
        // From 200 to 2199 ms, against a scan step of 1000 ms, so one event may fall short of a
        // scan step or span two.
        if (roll < 960) return {Kind::ClockStep, 200 + dice.below(2000)};
        if (roll < 980) return {Kind::Close};
        return {Kind::Reopen};
    }

    void fire(const Event& ev) override {
        const int focusBefore = picker_->focus();
        const int pageBefore = picker_->page();
        const std::size_t chosenBefore = navigator_.chosen.size();
        // Taken before the event, so the event that makes the choice may still move the focus or
        // page; the ones after it may not.
        wasChosen_ = picker_->chosen();
        switch (ev.kind) {
            case Kind::KeyDown:
                picker_->keyDown(ev.a, ev.b);
                break;
            case Kind::KeyUp:
                picker_->keyUp(ev.a);
                break;
            case Kind::Tab:
                picker_->tab(ev.a == 1);
                break;
            case Kind::MousePress:
                picker_->mouseClick(ev.b);
                break;
            case Kind::ClockStep:
                pacer_.advance(ev.a);
                break;
            case Kind::Close:
                // Each close allows one more endProgram(), which check() counts against this.
                ++closes_;
                picker_->QueryUnload();
                break;
            case Kind::Reopen:
                openWindow();
                // Returns early: the focus, page and count of names saved above belong to the
                // picker just replaced.
                wasChosen_ = moved_ = false;
                return;
            default:
                break;
        }
        moved_ = picker_->focus() != focusBefore || picker_->page() != pageBefore;
        if (navigator_.chosen.size() > chosenBefore) reach("name chosen");
        if (picker_->page() != pageBefore) reach("page turned");
        if (ev.kind == Kind::KeyDown && ev.a == keys::scanMove && picker_->focus() != focusBefore)
            reach("the move switch moved the focus");
        if (ev.kind == Kind::KeyDown && ev.b == keys::space && picker_->focus() != focusBefore)
            reach("SPACE moved the focus");
        if (ev.kind == Kind::ClockStep && picker_->focus() != focusBefore) reach("the scan moved the focus");
        if (picker_->resting()) reach("the scan rested");
        if (ev.kind == Kind::Close) reach("program ended");
    }

    std::string check() override {
        // Counted since the window was opened, as openWindow() empties the recorder.
        if (navigator_.chosen.size() > 1)
            return "one name is chosen, once: " + std::to_string(navigator_.chosen.size()) + " names";
        for (const std::string& c : navigator_.chosen)
            if (std::ranges::find(pupils_, c) == pupils_.end()) return "a pupil of the class is chosen: " + c;
        if (!picker_->shown(picker_->focus()))
            return "the focus on a key shown: key " + std::to_string(picker_->focus()) + " on page " +
                   std::to_string(picker_->page());
        if (picker_->page() < 0 || picker_->page() >= picker_->pageCount())
            return "a page of the class: page " + std::to_string(picker_->page());
        if (wasChosen_ && moved_) return "nothing moves once a name is chosen";
        const PupilView v = picker_->view();
        // Equality is the breach: a shown key without a name, or a hidden key that still has one.
        for (int i = 0; i < PupilPicker::nameKeys; ++i)
            if (v.names[static_cast<std::size_t>(i)].empty() == picker_->shown(i))
                return "a key shows a name when it is shown: key " + std::to_string(i);
        if (navigator_.ended > closes_) return "the program ends only by the close box";
        return {};
    }

    std::string describe(const Event& e) const override {
        switch (e.kind) {
            case Kind::Tab:
                return e.a ? "Shift+Tab" : "Tab";
            case Kind::MousePress:
                return "click on key " + std::to_string(e.b);
            case Kind::KeyDown:
                if (e.a == keys::scanMove) return "the move switch down";
                if (e.a == keys::scanPress) return "the press switch down";
                return commonText(e);
            case Kind::KeyUp:
                if (e.a == keys::scanMove) return "the move switch up";
                if (e.a == keys::scanPress) return "the press switch up";
                return commonText(e);
            case Kind::ClockStep:
                return "the pace " + std::to_string(e.a) + " ms on";
            default:
                return commonText(e);
        }
    }

private:
    // Drops the old picker before clearing the navigator it was given. The pacer is kept, so its
    // time runs on across a reopening.
    void openWindow() {
        picker_.reset();
        navigator_ = {};
        closes_ = 0;
        picker_ =
            std::make_unique<PupilPicker>(navigator_, pupils_, Aids{choices_, Aids::silentVoice()}, pacer_);
        picker_->Shown();
    }

    std::vector<std::string> pupils_;
    TeacherChoices choices_;
    ManualPacer pacer_;
    RecordingPupils navigator_;
    // Declared after the pupils, pacer and navigator it is built with, so it is destroyed before
    // them.
    std::unique_ptr<PupilPicker> picker_;
    Key lastDown_{};
    bool wasChosen_ = false;
    bool moved_ = false;
    int closes_ = 0;
};

}  // namespace

std::unique_ptr<Subject> pupilWindow() {
    return std::make_unique<PickerSubject>();
}

}  // namespace melvora::storm

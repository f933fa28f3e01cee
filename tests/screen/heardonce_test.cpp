// What a screen reader hears of one wrong answer in exercise 1, typed 3/10,
// by every way in that types it: the keyboard, two switches key by key and
// by rows, and one switch by rows. Each thing is heard once and in its place: the fraction as it is
// typed ("tre fratto dieci", never "3 su 10", the words for a fraction to
// build), the fraction the denominator makes once, the outcome of the check
// once, also when the help panel is entered as a lit row, which does not
// read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/keycodes.h"
#include "exercise1/exercise1.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"
#include "screen/spokenview.h"

namespace melvora {
namespace {

using K1 = Exercise1::Key;

enum class Way { keyboard, twoSwitchesKeys, twoSwitchesRows, oneSwitchRows };

class Heard {
public:
    explicit Heard(Way way) : way_(way) {
        TeacherChoices c;
        if (way == Way::twoSwitchesKeys || way == Way::twoSwitchesRows) c.switches = {"1", "2"};
        if (way == Way::oneSwitchRows) c.scanStepMs = 1000;
        c.scanRows = way == Way::twoSwitchesRows || way == Way::oneSwitchRows;
        world_.random.script({0.5 / 3, 0.5 / 5, 11.5 / 14});  // the answer is 3/4
        e_ = std::make_unique<Exercise1>(
            ExerciseScreen::Ports{world_.clock, world_.random, world_.sound, world_.dialogs, world_.navigator,
                                  RecordingPorts::folder, Aids{c, Aids::silentVoice()}, pacer_});
        e_->Load();
        e_->Activate();
        told_ = e_->view();
    }
    Exercise1& exercise() { return *e_; }

    // Presses key k the way this pupil does: at the keyboard by its own
    // key, which for "Verifica" only chooses it, and ENTER confirms.
    void press(int k, int code, int character) {
        if (way_ == Way::keyboard) {
            tap(code, character);
            if (k == K1::Verifica) tap(keys::enter, keys::enter);
            return;
        }
        for (int i = 0; i < 40 && !highlights(k); ++i) move();
        ASSERT_TRUE(highlights(k)) << "the scan never reached key " << k;
        const bool entering = e_->view().scanOnRow && e_->litRow().size() > 1;
        pressSwitch();
        if (entering) {
            // Into the row, then on to the key.
            for (int i = 0; i < 10 && e_->view().focus != FocusTarget::key(k); ++i) move();
            pressSwitch();
        }
    }
    // Everything heard so far, in order.
    const std::vector<std::string>& heard() const { return heard_; }
    int timesHeard(const std::string& words) const {
        return static_cast<int>(std::ranges::count_if(
            heard_, [&](const std::string& h) { return h.find(words) != std::string::npos; }));
    }

private:
    // The move switch, or one step of automatic scanning; the press switch,
    // or the one switch (SPACE).
    void move() {
        if (way_ != Way::oneSwitchRows) {
            tap(keys::scanMove, 0);
            return;
        }
        pacer_.advance(pacer_.nextDueMs() - pacer_.nowMs());
        listen();
    }
    void pressSwitch() {
        if (way_ == Way::oneSwitchRows)
            tap(keys::space, keys::space);
        else
            tap(keys::scanPress, 0);
    }
    bool highlights(int k) const {
        const ExerciseView& v = e_->view();
        if (v.focus == FocusTarget::key(k) && !v.scanOnRow) return true;
        const auto& row = e_->litRow();
        return std::ranges::find(row, FocusTarget::key(k)) != row.end();
    }
    void tap(int code, int character) {
        e_->keyDown(code, character);
        e_->keyUp(code);
        listen();
    }
    // What a screen reader says of the change: the focus read as it moves
    // (a key with what its press made; the help panel, entered on one of its
    // keys, with the outcome before its question), then the notice.
    void listen() {
        const ExerciseView& v = e_->view();
        const bool moved = v.focus != told_.focus || v.scanOnRow != told_.scanOnRow;
        const bool enteredHelp = !told_.helpVisible && v.helpVisible;
        const std::string notice = telling_.next(told_, v);
        if (moved && v.focus.kind == FocusTarget::Kind::Key && !v.scanOnRow)
            keep(telling_.withKey(v.focus.index));
        if (enteredHelp && v.focus.kind == FocusTarget::Kind::Help && !v.scanOnRow) keep(telling_.helpLead());
        keep(notice);
        told_ = v;
    }
    void keep(const std::string& words) {
        if (!words.empty()) heard_.push_back(words);
    }

    Way way_;
    ManualPacer pacer_;
    RecordingPorts world_;
    std::unique_ptr<Exercise1> e_;
    FocusTelling telling_;
    ExerciseView told_;
    std::vector<std::string> heard_;
};

TEST(HeardOnce, AWrongAnswerTypedByEveryWayIn) {
    const struct {
        const char* name;
        Way way;
    } cases[] = {{"keyboard", Way::keyboard},
                 {"two switches, key by key", Way::twoSwitchesKeys},
                 {"two switches, by rows", Way::twoSwitchesRows},
                 {"one switch, by rows", Way::oneSwitchRows}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Heard h(c.way);
        h.press(3, keys::digit(3), '3');
        h.press(K1::Linea, keys::letter('L'), 'l');
        h.press(1, keys::digit(1), '1');
        h.press(0, keys::digit(0), '0');
        ASSERT_EQ(h.exercise().view().lblRisultatoB, "10");
        EXPECT_EQ(h.timesHeard("tre fratto dieci"), 1) << "the fraction the denominator makes, once";
        EXPECT_EQ(h.timesHeard("su 10"), 0) << "the typed fraction read as a fraction to build";
        h.press(K1::Verifica, keys::letter('V'), 'v');
        ASSERT_TRUE(h.exercise().view().helpVisible) << "a wrong answer offers help";
        EXPECT_EQ(h.timesHeard("Errato"), 1) << "the outcome of the wrong answer, once";
        EXPECT_EQ(h.timesHeard("tre fratto dieci"), 1) << "the check says the fraction no more";
    }
}

}  // namespace
}  // namespace melvora

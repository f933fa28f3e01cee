// The start window under the storm: its events and the rules it keeps.
#include <memory>
#include <string>

#include "app/startmenu.h"
#include "common/keycodes.h"
#include "fakes/recorders.h"
#include "storm/stormevents.h"

namespace melvora::storm {

namespace {

// Draws random events for a StartMenu, fires them at it and judges what is left behind. open() has
// to come first, since it creates the navigator and the menu that the other steps use. fire()
// clears the navigator's recorded calls and notes the focus before it passes the event on; check()
// then compares the focus, the calls and the text with the rules. next() looks at the dice and the
// last key it sent down, not at the menu. The names here stand in the order in which fire()
// numbers the handlers.
constexpr const char* startHandlerNames[] = {"Command1_Click", "Command1_KeyDown", "Command1_KeyPress",
                                             "Command1_KeyUp"};

class StartSubject final : public Subject {
public:
    std::string name() const override { return "start window"; }

    // The seed is not needed: nothing set up here is random, and the events come from the dice
    // handed to next(). The navigator must exist before openWindow(), which builds the menu on it.
    void open(std::uint64_t) override {
        navigator_ = std::make_unique<RecordingNavigator>();
        openWindow();
        // Reset so that two runs from one seed begin with the same events, whatever key the run
        // before ended on.
        lastDown_ = {keys::space, keys::space};
        expectUnchanged_ = false;
    }

    // The roll is out of 1000: 40% key downs, 25% key ups, 10% tabs, 10% clicks, 3% menu choices,
    // 8% direct handler calls, 2% closings and 2% reopenings.
    Event next(Dice& dice) override {
        const int roll = dice.below(1000);
        if (roll < 400) {
            // One key down in five repeats the last key, whether or not a release came between,
            // much as a held key does. Of the rest, a fifth are one of the two switches, which
            // carry character 0.
            if (dice.chance(20)) return {Kind::KeyDown, lastDown_.code, lastDown_.character};
            if (dice.chance(20))
                lastDown_ = {dice.chance(50) ? keys::scanMove : keys::scanPress, 0};
            else
                lastDown_ = dice.chance(75) ? meaningfulKey(dice) : anyKey(dice);
            return {Kind::KeyDown, lastDown_.code, lastDown_.character};
        }
        // Mostly releases the key last sent down, so that a later press can count as a new one;
        // the rest may release a key that was not pressed.
        if (roll < 650) return {Kind::KeyUp, dice.chance(80) ? lastDown_.code : anyKey(dice).code};
        if (roll < 750) return {Kind::Tab, dice.below(2)};
        if (roll < 850) return {Kind::MousePress, 1, anyIndex(dice, StartMenu::buttonCount, true)};
        if (roll < 880) return {Kind::Menu, dice.below(2)};
        if (roll < 960) {
            const int handler = dice.below(4);
            const Key k = dice.chance(50) ? meaningfulKey(dice) : anyKey(dice);
            // The index lies outside the buttons, which is what lets fire() expect no change after
            // a handler. Handler 2 takes a character, the others are given a key code.
            return {Kind::Handler, handler, outsideIndex(dice, StartMenu::buttonCount),
                    handler == 2 ? k.character : k.code};
        }
        if (roll < 980) return {Kind::Close};
        return {Kind::Reopen};
    }

    void fire(const Event& ev) override {
        navigator_->calls.clear();
        expectUnchanged_ = ev.kind == Kind::Handler;
        before_ = menu_->focus();
        int v = ev.c;
        switch (ev.kind) {
            case Kind::KeyDown:
                menu_->keyDown(ev.a, ev.b);
                break;
            case Kind::KeyUp:
                menu_->keyUp(ev.a);
                break;
            case Kind::Tab:
                menu_->tab(ev.a == 1);
                break;
            case Kind::MousePress:
                menu_->mouseClick(ev.b);
                break;
            case Kind::Menu:
                if (ev.a == 0)
                    menu_->menuAutore();
                else
                    menu_->menuIstruzioni();
                break;
            case Kind::Handler:
                if (ev.a == 0) menu_->Command1_Click(ev.b);
                if (ev.a == 1) menu_->Command1_KeyDown(ev.b, v);
                if (ev.a == 2) menu_->Command1_KeyPress(ev.b, v);
                if (ev.a == 3) menu_->Command1_KeyUp(ev.b);
                break;
            case Kind::Close:
                // The same menu goes on receiving events after this; it is replaced when a Reopen
                // comes.
                menu_->QueryUnload();
                break;
            case Kind::Reopen:
                openWindow();
                break;
            default:
                break;
        }
        for (const std::string& call : navigator_->calls)
            reach(call == "endProgram" ? "program ended" : "window opened");
        // Compares the character, so a random key that types a space counts as well. The move
        // switch below has character 0 and is told by its code.
        if (ev.kind == Kind::KeyDown && ev.b == keys::space && menu_->focus() != before_)
            reach("SPACE moved the focus");
        if (ev.kind == Kind::KeyDown && ev.a == keys::scanMove && menu_->focus() != before_)
            reach("the move switch moved the focus");
        // Limited to key downs: Kind::Menu opens the same windows directly and would prove nothing
        // about reaching an entry by keys.
        for (const std::string& call : navigator_->calls)
            if (ev.kind == Kind::KeyDown && (call == "openAuthor" || call == "openInstructions"))
                reach("a menu entry opened");
    }

    // Returns the first broken rule. The words before the colon name it and must stay the same
    // whatever was seen, because shrink() compares them; changing values belong after the colon.
    std::string check() override {
        const int f = menu_->focus();
        // The move switch reaches the menu's entries after the buttons.
        if (f < 0 || f >= StartMenu::buttonCount + StartMenu::menuEntryCount)
            return "focus on a button or a menu entry: focus " + std::to_string(f);
        if (expectUnchanged_) {
            if (f != before_)
                return "nothing changes: an index outside the buttons moved the focus to " +
                       std::to_string(f);
            if (!navigator_->calls.empty())
                return "nothing changes: an index outside the buttons asked for " + navigator_->calls.front();
        }
        for (const std::string& call : navigator_->calls)
            if (call != "openExercise(1)" && call != "openExercise(2)" && call != "endProgram" &&
                call != "openAuthor" && call != "openInstructions")
                return "the start window asks only for its buttons' windows: " + call;
        if (menu_->view().label1 != "Ver.10\rMouse \rTastiera, Tastierino\rScansione manuale")
            return "the start window's text stays: \"" + menu_->view().label1 + "\"";
        // Once the keys are up, SPACE moves the focus to the next button.
        StartMenu probe(*navigator_);
        // The probe starts from the menu's state and takes the keys in its place, so menu_ keeps
        // its own focus. It shares navigator_, so it has to run after the calls have been checked;
        // fire() clears them before the next event.
        probe.restore(menu_->state());
        probe.keyUp(0);
        probe.keyDown(keys::space, keys::space);
        // From the last button, f + 1 equals buttonCount and the remainder brings it back to 0.
        // Where hasButton(f) is false, SPACE is expected to lead to button 0.
        if (probe.focus() != (StartMenu::hasButton(f) ? (f + 1) % StartMenu::buttonCount : 0))
            return "a button reachable by SPACE: SPACE from button " + std::to_string(f) + " gave " +
                   std::to_string(probe.focus());
        return {};
    }

    std::string describe(const Event& e) const override {
        switch (e.kind) {
            case Kind::Tab:
                return e.a ? "Shift+Tab" : "Tab";
            case Kind::MousePress:
                return "click on Command1(" + std::to_string(e.b) + ")";
            case Kind::Menu:
                return e.a == 0 ? "menu Autore" : "menu Istruzioni";
            case Kind::Handler: {
                std::string s = std::string(startHandlerNames[e.a]) + "(" + std::to_string(e.b);
                if (e.a == 1) s += ", code " + keyText(e.c);
                if (e.a == 2) s += ", character " + characterText(e.c);
                return s + ")";
            }
            case Kind::KeyDown:
                if (e.a == keys::scanMove) return "the move switch down";
                if (e.a == keys::scanPress) return "the press switch down";
                return commonText(e);
            default:
                return commonText(e);
        }
    }

private:
    void openWindow() {
        menu_ = std::make_unique<StartMenu>(*navigator_);
        menu_->Load();
    }

    // Declared before menu_ so that it is destroyed after it: members go in reverse order, and the
    // menu was built on this navigator.
    std::unique_ptr<RecordingNavigator> navigator_;
    std::unique_ptr<StartMenu> menu_;
    // Belongs to the choice of events: fire() leaves it alone, so replaying a sequence does not
    // depend on it.
    Key lastDown_{};
    bool expectUnchanged_ = false;
    int before_ = 0;
};

}  // namespace

std::unique_ptr<Subject> startWindow() {
    return std::make_unique<StartSubject>();
}

}  // namespace melvora::storm

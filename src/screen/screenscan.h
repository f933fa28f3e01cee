#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "screen/keyface.h"

namespace melvora {

// Where automatic scanning and the move switch take the highlight in an
// exercise window: every key the pupil may need, in SPACE's order and then
// the exit key, or the help panel's two answers while it shows. With rows, the
// highlight first goes from row to row (each row of the keypad, the help
// panel, the exit keys); a press enters the row and its keys are scanned; a
// press on a key makes it act, and the scan goes back to the rows, except on
// a key that counts (exercise 2's "+" and "-"), which keeps the highlight to
// be pressed again. A row scanned to its end without a press gives the
// highlight back to the rows; a row with one key that can act acts at once;
// when a single row can act, its keys are scanned directly.
//
// A key that can take the focus but whose press would do nothing now (a
// numerator's first 0) is passed over: by the steps key by key, and inside an
// entered row; a lit row still shows every key it holds. After a press key
// by key, the one key the press made able to act takes the highlight, and a
// key whose press left it nothing more to do hands the highlight to the
// first key that acts.
class ScreenScan {
public:
    struct Item {
        FocusTarget target;
        int row = 0;  // items of one row stand side by side in the order
    };
    using Usable = std::function<bool(FocusTarget)>;

    // `repeating`: the keys that keep the highlight after acting.
    ScreenScan(std::vector<Item> order, std::vector<FocusTarget> repeating, bool rows)
        : order_(std::move(order)), repeating_(std::move(repeating)), rows_(rows) {}

    // Which keys would act if pressed now; unset, every key that can take
    // the focus.
    void setActs(Usable acts) { acts_ = std::move(acts); }
    bool rows() const { return rows_; }
    // The first key of the order that would act now, for the window's first
    // highlight; none when no key can take the focus.
    FocusTarget firstActing(const Usable& usable) const;
    // The highlight is on a whole row, not on one key.
    bool onRow() const { return rows_ && onRow_; }
    // The row is lit once more after its last key: a press leaves it.
    bool leavingRow() const { return onRow() && leaving_; }
    // The keys of the highlighted row that can act now, in order; empty
    // while the highlight is on a key.
    std::vector<FocusTarget> rowShown(const Usable& usable) const;

    // One step from the key in focus: the key to focus next (the first of its
    // row while a row is highlighted).
    FocusTarget step(FocusTarget focus, const Usable& usable);
    // The last step took the highlight back to the first row or key: a new
    // round of the scan began.
    bool roundBegan() const { return roundBegan_; }
    // The switch pressed with `focus` highlighted: true when that key is to
    // act now; false when the press entered the row, whose first key is now
    // in `focus`, or left the row lit once more after its last key, and the
    // first row's first key is now in `focus`.
    bool press(FocusTarget& focus, const Usable& usable);
    // A key is about to act: what can act now is kept, to be told apart from
    // what its action makes able to act.
    void beforeAct(const Usable& usable);
    // A key acted and the focus is now `focus`. The key that counts keeps the
    // highlight; the one key that the action made able to act takes it (the
    // bar after the numerator, "Verifica" after the denominator), and is
    // returned; otherwise the rows are scanned again from the first, and key
    // by key the first key that acts takes it when the pressed one has
    // nothing more to do (the bar once drawn).
    std::optional<FocusTarget> acted(FocusTarget actedOn, FocusTarget focus, const Usable& usable);
    // The focus was moved by other means (a click, a digit, the program): the
    // highlight goes back to the rows, on the row that holds it.
    void moved(FocusTarget focus, const Usable& usable);

private:
    int rowOf(FocusTarget target) const;  // -1 outside the order
    // Whether `t` would act now; when no key of the order would, every key
    // that can take the focus does, so that the highlight never sticks.
    bool acts(FocusTarget t, const Usable& usable) const;
    std::vector<FocusTarget> keysOf(int row, const Usable& usable) const;
    std::vector<int> usableRows(const Usable& usable) const;  // in order
    std::optional<FocusTarget> actedByKeys(FocusTarget actedOn, FocusTarget focus, const Usable& usable);
    // A single row that can act is scanned key by key.
    void settle(FocusTarget focus, const Usable& usable);

    std::vector<Item> order_;
    std::vector<FocusTarget> repeating_;
    Usable acts_;
    bool rows_;
    bool onRow_ = true;
    bool leaving_ = false;  // the row lit once more after its last key
    bool roundBegan_ = false;
    std::vector<bool> usableBefore_;  // by item, as beforeAct found them
    int row_ = -1;                    // the highlighted row, or the row of the key in focus
};

}  // namespace melvora

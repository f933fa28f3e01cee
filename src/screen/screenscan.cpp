#include "screen/screenscan.h"

#include <algorithm>

namespace melvora {

int ScreenScan::rowOf(FocusTarget target) const {
    const auto at = std::ranges::find_if(order_, [&](const Item& i) { return i.target == target; });
    return at == order_.end() ? -1 : at->row;
}

bool ScreenScan::acts(FocusTarget t, const Usable& usable) const {
    if (!usable(t)) return false;
    if (!acts_ || acts_(t)) return true;
    return std::ranges::none_of(order_, [&](const Item& i) { return usable(i.target) && acts_(i.target); });
}

FocusTarget ScreenScan::firstActing(const Usable& usable) const {
    for (const Item& i : order_)
        if (acts(i.target, usable)) return i.target;
    return {};
}

std::vector<FocusTarget> ScreenScan::keysOf(int row, const Usable& usable) const {
    std::vector<FocusTarget> keys;
    for (const Item& i : order_)
        if (i.row == row && usable(i.target)) keys.push_back(i.target);
    return keys;
}

std::vector<int> ScreenScan::usableRows(const Usable& usable) const {
    std::vector<int> rows;
    for (const Item& i : order_)
        if (usable(i.target) && std::ranges::find(rows, i.row) == rows.end()) rows.push_back(i.row);
    return rows;
}

std::vector<FocusTarget> ScreenScan::rowShown(const Usable& usable) const {
    if (!onRow()) return {};
    return keysOf(row_, usable);
}

void ScreenScan::settle(FocusTarget focus, const Usable& usable) {
    if (row_ == -1 || keysOf(row_, usable).empty()) row_ = rowOf(focus);
    if (onRow_ && usableRows(usable).size() <= 1) onRow_ = false;
}

FocusTarget ScreenScan::step(FocusTarget focus, const Usable& usable) {
    roundBegan_ = false;
    leaving_ = false;
    if (rows_) {
        const std::vector<int> rows = usableRows(usable);
        if (rows.size() > 1 && !onRow_ && keysOf(row_, usable).size() == 1) {
            onRow_ = true;  // a row of one key: on to the next row at once
        }
        if (rows.size() > 1 && onRow_) {
            // On to the next row that can act.
            const auto at = std::ranges::find(rows, row_);
            roundBegan_ = at == rows.end() || at + 1 == rows.end();
            row_ = at == rows.end() ? rows.front()
                                    : rows[static_cast<std::size_t>((at - rows.begin() + 1)) % rows.size()];
            return keysOf(row_, usable).front();
        }
        if (rows.size() > 1) {
            // Within the row, over the keys that act; past its last key,
            // back to the rows.
            const std::vector<FocusTarget> keys = keysOf(row_, usable);
            const auto at = std::ranges::find(keys, focus);
            if (at != keys.end()) {
                const auto next =
                    std::find_if(at + 1, keys.end(), [&](FocusTarget k) { return acts(k, usable); });
                if (next != keys.end()) return *next;
                // Past its last key the row is lit once more, and a press
                // there leaves it.
                onRow_ = true;
                leaving_ = true;
                return keys.front();
            }
            onRow_ = true;
            row_ = rows.front();
            roundBegan_ = true;
            return keysOf(row_, usable).front();
        }
        onRow_ = false;  // one row: key after key, as without rows
    }
    const auto at = std::ranges::find_if(order_, [&](const Item& i) { return i.target == focus; });
    const std::size_t from =
        at == order_.end() ? order_.size() - 1 : static_cast<std::size_t>(at - order_.begin());
    for (std::size_t step = 1; step <= order_.size(); ++step) {
        const FocusTarget next = order_[(from + step) % order_.size()].target;
        if (acts(next, usable)) {
            roundBegan_ = from + step >= order_.size();
            row_ = rowOf(next);
            return next;
        }
    }
    return focus;
}

bool ScreenScan::press(FocusTarget& focus, const Usable& usable) {
    if (!onRow()) return true;
    if (leaving_) {
        // Out of a row entered by mistake: the rows again from the first,
        // rather than the rest of the round.
        leaving_ = false;
        const std::vector<int> rows = usableRows(usable);
        if (!rows.empty()) {
            row_ = rows.front();
            focus = keysOf(row_, usable).front();
            settle(focus, usable);
            return false;
        }
    }
    settle(focus, usable);
    if (!onRow_) return true;
    const std::vector<FocusTarget> keys = keysOf(row_, usable);
    if (keys.empty()) return true;
    if (keys.size() == 1) {
        // A row of one key: the press is for that key.
        focus = keys.front();
        return true;
    }
    // Into the row at its first key that acts; a row of several keys never
    // acts at its first press, even when only one of them would act now.
    const auto first = std::ranges::find_if(keys, [&](FocusTarget k) { return acts(k, usable); });
    focus = first == keys.end() ? keys.front() : *first;
    onRow_ = false;
    return false;
}

void ScreenScan::beforeAct(const Usable& usable) {
    usableBefore_.clear();
    for (const Item& i : order_) usableBefore_.push_back(usable(i.target));
}

std::optional<FocusTarget> ScreenScan::acted(FocusTarget actedOn, FocusTarget focus, const Usable& usable) {
    leaving_ = false;
    if (!rows_) return actedByKeys(actedOn, focus, usable);
    if (focus == actedOn && std::ranges::find(repeating_, actedOn) != repeating_.end() && usable(focus)) {
        onRow_ = false;
        row_ = rowOf(focus);
        return std::nullopt;
    }
    // One key made able to act is the next step; many at once (the keypad
    // back after the help's "NO") are a new beginning, by rows.
    std::optional<std::size_t> opened;
    int openedCount = 0;
    for (std::size_t i = 0; i < order_.size() && i < usableBefore_.size(); ++i)
        if (!usableBefore_[i] && usable(order_[i].target) && openedCount++ == 0) opened = i;
    if (opened && openedCount == 1) {
        onRow_ = false;
        row_ = order_[*opened].row;
        return order_[*opened].target;
    }
    onRow_ = true;
    const std::vector<int> rows = usableRows(usable);
    row_ = rows.empty() ? rowOf(focus) : rows.front();
    settle(focus, usable);
    return std::nullopt;
}

// Key by key: the one key the press made able to act is the next step; a
// key left with nothing to do (the bar once drawn, the "0" a new fraction
// begins on) hands the highlight to the first key that acts.
std::optional<FocusTarget> ScreenScan::actedByKeys(FocusTarget actedOn, FocusTarget focus,
                                                   const Usable& usable) {
    // The key that counts keeps the highlight, to be pressed again.
    if (focus == actedOn && std::ranges::find(repeating_, actedOn) != repeating_.end() && acts(focus, usable))
        return std::nullopt;
    std::optional<FocusTarget> opened;
    int openedCount = 0;
    for (std::size_t i = 0; i < order_.size() && i < usableBefore_.size(); ++i)
        if (!usableBefore_[i] && acts(order_[i].target, usable) && openedCount++ == 0)
            opened = order_[i].target;
    if (opened && openedCount == 1) return opened;
    if (usable(focus) && !acts(focus, usable)) {
        const FocusTarget first = firstActing(usable);
        if (first.kind != FocusTarget::Kind::None && first != focus) return first;
    }
    return std::nullopt;
}

void ScreenScan::moved(FocusTarget focus, const Usable& usable) {
    if (!rows_) return;
    leaving_ = false;
    onRow_ = true;
    row_ = rowOf(focus);
    settle(focus, usable);
}

}  // namespace melvora

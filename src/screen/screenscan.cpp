#include "screen/screenscan.h"

#include <algorithm>

namespace melvora {

int ScreenScan::rowOf(FocusTarget target) const {
    const auto at = std::ranges::find_if(order_, [&](const Item& i) { return i.target == target; });
    return at == order_.end() ? -1 : at->row;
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
            // Within the row; past its last key, back to the rows.
            const std::vector<FocusTarget> keys = keysOf(row_, usable);
            const auto at = std::ranges::find(keys, focus);
            if (at != keys.end() && at + 1 != keys.end()) return *(at + 1);
            if (at != keys.end()) {
                onRow_ = true;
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
        if (usable(next)) {
            roundBegan_ = from + step >= order_.size();
            row_ = rowOf(next);
            return next;
        }
    }
    return focus;
}

bool ScreenScan::press(FocusTarget& focus, const Usable& usable) {
    if (!onRow()) return true;
    settle(focus, usable);
    if (!onRow_) return true;
    const std::vector<FocusTarget> keys = keysOf(row_, usable);
    if (keys.empty()) return true;
    focus = keys.front();
    if (keys.size() == 1) {
        // A row of one key: the press is for that key.
        return true;
    }
    onRow_ = false;
    return false;
}

void ScreenScan::beforeAct(const Usable& usable) {
    usableBefore_.clear();
    for (const Item& i : order_) usableBefore_.push_back(usable(i.target));
}

std::optional<FocusTarget> ScreenScan::acted(FocusTarget actedOn, FocusTarget focus, const Usable& usable) {
    if (!rows_) return std::nullopt;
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

void ScreenScan::moved(FocusTarget focus, const Usable& usable) {
    if (!rows_) return;
    onRow_ = true;
    row_ = rowOf(focus);
    settle(focus, usable);
}

}  // namespace melvora

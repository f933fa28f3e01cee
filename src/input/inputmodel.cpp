#include "input/inputmodel.h"

#include <algorithm>

#include "common/keycodes.h"

namespace melvora {

namespace {
constexpr InputModel::Ms never = -1;
}  // namespace

InputModel::InputModel(InputSettings settings) : s_(std::move(settings)) {
    if (s_.switches.size() > 2) s_.switches.resize(2);
}

bool InputModel::on() const {
    return s_.dwellMs > 0 || !s_.switches.empty() || s_.acceptanceMs > 0 || s_.pauseAfterMs > 0;
}

// ---- keys and switches ----

std::optional<InputModel::Role> InputModel::roleOf(int key, int code, int character) const {
    const auto at = std::ranges::find(s_.switches, key);
    if (at != s_.switches.end()) {
        // With automatic scanning every switch presses the key in focus; with
        // manual scanning the first moves the highlight and the second
        // presses. They are not SPACE and ENTER: SPACE never reaches the exit
        // key, and a pupil with two switches must be able to leave alone.
        if (s_.automaticScanning) return Role{keys::enter, keys::enter};
        return at == s_.switches.begin() ? Role{keys::scanMove, 0} : Role{keys::scanPress, 0};
    }
    // The keyboard's own scanning keys forgive a tremor as the switches do.
    const bool timed = s_.acceptanceMs > 0 || s_.pauseAfterMs > 0;
    if (timed && key != leftButton && (code == keys::space || code == keys::enter))
        return Role{code, character};
    return std::nullopt;
}

bool InputModel::keyDown(int key, int code, int character, Ms now) {
    const auto role = roleOf(key, code, character);
    if (!role) return false;
    // A held key acts once: a second press of one already down is its repeat.
    if (std::ranges::any_of(held_, [&](const Press& p) { return p.key == key; })) return true;
    Press p{key, *role, now};
    p.ignored = s_.pauseAfterMs > 0 && lastActAt_ && now < *lastActAt_ + s_.pauseAfterMs;
    held_.push_back(p);
    if (!p.ignored && s_.acceptanceMs == 0) act(held_.back(), now);
    return true;
}

bool InputModel::keyUp(int key, int code, Ms now) {
    const auto at = std::ranges::find_if(held_, [&](const Press& p) { return p.key == key; });
    if (at == held_.end()) {
        // The release of a key pressed before this window had the keys: its
        // press was never seen here, so its release has nothing to end.
        released_.reset();
        return roleOf(key, code, 0).has_value();
    }
    // A press that reached the acceptance time acts now even if no tick came
    // in between: the time it was held is what counts.
    if (!at->acted && !at->ignored && s_.acceptanceMs > 0 && now >= at->downAt + s_.acceptanceMs)
        act(*at, at->downAt + s_.acceptanceMs);
    if (at->acted) out_.push_back({Action::Kind::KeyUp, at->role.code, 0, -1});
    released_ = *at;
    held_.erase(at);
    return true;
}

void InputModel::keyStillDown(int key) {
    if (!released_ || released_->key != key) return;
    Press p = *released_;
    released_.reset();
    // The release already ended the key for the logic; it acts no more.
    if (p.acted) p.ignored = true;
    p.acted = false;
    held_.push_back(p);
}

void InputModel::forgetHeld() {
    // Its release goes to the other window: here it ends now, so that the
    // window's own guards do not wait for it.
    for (const Press& p : held_)
        if (p.acted) out_.push_back({Action::Kind::KeyUp, p.role.code, 0, -1});
    held_.clear();
    released_.reset();
}

void InputModel::act(Press& p, Ms now) {
    // Nothing acts within the pause after an act, not even a press begun
    // before it on the other switch.
    if (s_.pauseAfterMs > 0 && lastActAt_ && now < *lastActAt_ + s_.pauseAfterMs) {
        p.ignored = true;
        return;
    }
    p.acted = true;
    lastActAt_ = now;
    out_.push_back({Action::Kind::KeyDown, p.role.code, p.role.character, -1});
}

// ---- dwell ----

const InputModel::Target* InputModel::target(int id) const {
    const auto at = std::ranges::find_if(targets_, [&](const Target& t) { return t.id == id; });
    return at == targets_.end() ? nullptr : &*at;
}

const InputModel::Target* InputModel::targetAt(int x, int y) const {
    const auto at = std::ranges::find_if(targets_, [&](const Target& t) {
        return x >= t.x && x < t.x + t.width && y >= t.y && y < t.y + t.height;
    });
    return at == targets_.end() ? nullptr : &*at;
}

bool InputModel::stillOn(const Target& t) const {
    const int r = stillRadius_;
    return pointerIn_ && px_ >= t.x - r && px_ < t.x + t.width + r && py_ >= t.y - r &&
           py_ < t.y + t.height + r;
}

void InputModel::setTargets(std::vector<Target> targets, Ms now) {
    targets_ = std::move(targets);
    settleDwell(now);
}

void InputModel::setScale(double scale) {
    stillRadius_ = std::max(1, static_cast<int>(stillPixels * scale + 0.5));
}

void InputModel::pointerAt(int x, int y, Ms now) {
    const bool entered = !pointerIn_;
    pointerIn_ = true;
    px_ = x;
    py_ = y;
    if (dwellOn()) tick(now);  // a key whose time came before this move acts first
    const Ms dx = x - restX_, dy = y - restY_;
    const bool moving = dx * dx + dy * dy > static_cast<Ms>(stillRadius_) * stillRadius_;
    // A pointer resting beside a key that wanders onto it rests on the key.
    const bool ontoAKey = over_ == -1 && targetAt(x, y) != nullptr;
    if (entered || moving || ontoAKey) restHere(now);
    settleDwell(now);
}

void InputModel::pointerGone(Ms now) {
    pointerIn_ = false;
    settleDwell(now);
}

void InputModel::restHere(Ms now) {
    restX_ = px_;
    restY_ = py_;
    const Target* t = targetAt(px_, py_);
    over_ = t ? t->id : -1;
    counting_ = false;
    since_ = now;
}

void InputModel::pressedByHand(Ms now) {
    if (!dwellOn()) return;
    settleDwell(now);
    if (over_ == -1) return;
    const Target* t = target(over_);
    if (t && t->repeats)
        since_ = now;
    else
        spent_ = over_;
}

// Which key the pointer rests on, after the pointer or the keys changed. Only
// rest counts: a key fills while the pointer stays within a few pixels of the
// point where it stopped, on that key. Time spent passing over keys counts
// for none of them, and no margin around a key takes a rest beside it.
void InputModel::settleDwell(Ms now) {
    if (!dwellOn()) return;
    tick(now);  // a key whose time came before this change acts first
    if (!pointerIn_) {
        over_ = -1;
        counting_ = false;
        spent_ = -1;  // out of the window counts as leaving
        return;
    }
    if (spent_ != -1) {
        const Target* s = target(spent_);
        if (!s || !stillOn(*s)) spent_ = -1;  // it has been left: it may act again
    }
    // The keys may have moved under the resting pointer: the one now under
    // the point of rest is another, and its fill begins afresh.
    const Target* cur = targetAt(restX_, restY_);
    const int under = cur ? cur->id : -1;
    if (under != over_) {
        over_ = under;
        counting_ = false;
    }
    if (!cur) return;
    // A key that cannot act fills nothing; one that can again starts afresh.
    if (cur->usable && !counting_) {
        counting_ = true;
        since_ = now;
    } else if (!cur->usable) {
        counting_ = false;
    }
}

bool InputModel::dwellCounting() const {
    return dwellOn() && over_ != -1 && counting_ && spent_ != over_;
}

InputModel::Fill InputModel::fill(Ms now) const {
    if (!dwellCounting()) return {};
    const double f = static_cast<double>(now - since_) / s_.dwellMs;
    return {over_, std::clamp(f, 0.0, 1.0)};
}

// ---- time ----

void InputModel::tick(Ms now) {
    for (Press& p : held_)
        if (!p.acted && !p.ignored && s_.acceptanceMs > 0 && now >= p.downAt + s_.acceptanceMs)
            act(p, p.downAt + s_.acceptanceMs);
    if (dwellCounting() && now >= since_ + s_.dwellMs) {
        out_.push_back({Action::Kind::Click, 0, 0, over_});
        const Target* t = target(over_);
        if (t && t->repeats)
            since_ = now;  // one more full dwell, and it acts again
        else
            spent_ = over_;
    }
}

std::optional<InputModel::Ms> InputModel::nextWake() const {
    Ms next = never;
    const auto sooner = [&](Ms at) {
        if (next == never || at < next) next = at;
    };
    for (const Press& p : held_)
        if (!p.acted && !p.ignored && s_.acceptanceMs > 0) sooner(p.downAt + s_.acceptanceMs);
    if (dwellCounting()) sooner(since_ + s_.dwellMs);
    if (next == never) return std::nullopt;
    return next;
}

std::vector<InputModel::Action> InputModel::take() {
    std::vector<Action> out;
    out.swap(out_);
    return out;
}

}  // namespace melvora

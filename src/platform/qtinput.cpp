#include "platform/qtinput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "common/keycodes.h"
#include "platform/binding.h"
#include "platform/keywidget.h"
#include "platform/topwindow.h"

namespace melvora {

namespace {

// How often the fill moves on while a key fills up: smooth to the eye, cheap.
constexpr int fillFrameMs = 40;

// The fill over a push button that is not one of the program's keys (the
// message box's OK), drawn as the keys draw theirs.
class FillBar final : public QWidget {
public:
    explicit FillBar(QWidget* button) : QWidget(button) {
        // The bar lies over the button, so the mouse has to pass through it for the button to be
        // pressed.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(button->rect());
        hide();
    }
    void setFraction(double f) {
        if (f == fraction_) return;
        fraction_ = f;
        // The button may have been resized since the bar was made or last moved.
        setGeometry(parentWidget()->rect());
        setVisible(f > 0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(dwellFillRect(rect(), fraction_), dwellFillColour());
    }

private:
    double fraction_ = 0;
};

// Without tracking, Qt reports moves only while a button is held. The setting belongs to each
// widget, so the children that exist now get it too.
void trackPointer(QWidget* window) {
    window->setMouseTracking(true);
    for (QWidget* w : window->findChildren<QWidget*>()) w->setMouseTracking(true);
}

}  // namespace

int QtInput::keyOfSwitchName(const std::string& name) {
    if (name == "clic") return InputModel::leftButton;
    const QKeySequence seq =
        QKeySequence::fromString(QString::fromStdString(name), QKeySequence::PortableText);
    // An empty name counts 0 keys and "F7, F8" counts 2; both give 0.
    if (seq.count() != 1) return 0;
    // Modifiers are dropped: "Ctrl+F7" gives the same key as "F7".
    return seq[0].key();
}

QtInput::QtInput(QWidget* window, InputSettings settings, Deliver deliver)
    : QObject(window), window_(window), model_(std::move(settings)), deliver_(std::move(deliver)) {
    clock_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        refreshTargets();
        model_.tick(now());
        run();
    });
    if (!model_.on()) return;
    // A window drawn larger than its layout forgives a larger wander.
    if (auto* top = qobject_cast<TopWindow*>(window)) model_.setScale(top->controls().zoom().factor);
    if (model_.dwellOn()) trackPointer(window);
    // Before the window's own filters: a switch must never reach a key as
    // the key it is.
    QApplication::instance()->installEventFilter(this);
}

QtInput::~QtInput() {
    if (QApplication::instance()) QApplication::instance()->removeEventFilter(this);
}

// The model learns of a change at the next refreshTargets(), which marks each target from this
// list.
void QtInput::setRepeating(const QVector<QWidget*>& keys) {
    repeating_ = keys;
}

bool QtInput::eventFilter(QObject* watched, QEvent* event) {
    if (!window_ || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return keyEvent(event);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return mouseEvent(widget, event);
        case QEvent::Enter:
            // The pointer may come to rest in the very motion that brings it
            // in, or the window may open under a pointer at rest: the entry
            // is then all the window hears of it.
            if (model_.dwellOn()) {
                refreshTargets();
                const QPoint at =
                    widget->mapTo(window_, static_cast<QEnterEvent*>(event)->position().toPoint());
                model_.pointerAt(at.x(), at.y(), now());
                run();
            }
            return false;
        case QEvent::Leave:
            if (widget == window_ && model_.dwellOn()) {
                model_.pointerGone(now());
                run();
            }
            return false;
        case QEvent::WindowDeactivate:
        case QEvent::Hide:
            if (widget == window_) {
                model_.forgetHeld();
                if (model_.dwellOn()) model_.pointerGone(now());
                run();
            }
            return false;
        default:
            return false;
    }
}

bool QtInput::keyEvent(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The event deliver() sends comes through this same filter; delivering_ lets it reach its
    // widget instead of the model again.
    if (delivering_ || (key->modifiers() & Qt::AltModifier)) return false;
    const int raw = key->key();
    const int code = keyCodeOf(*key);
    if (!model_.takes(raw, code)) return false;
    // A held key's repeats: it acts once, on its press.
    if (key->isAutoRepeat()) return true;
    bool taken = true;
    if (event->type() == QEvent::KeyPress) {
        // A release and a press with one timestamp are a repeat that came
        // without its flag: the key was never let go.
        const auto released = releasedAt_.constFind(raw);
        // Released at 5000 and pressed at 5000 is still down; pressed at 5030 is a new press. A
        // timestamp of 0 tells nothing and counts as a new press.
        if (key->timestamp() != 0 && released != releasedAt_.constEnd() && *released == key->timestamp())
            model_.keyStillDown(raw);
        else
            taken = model_.keyDown(raw, code, characterOf(*key), now());
    } else {
        releasedAt_[raw] = key->timestamp();
        taken = model_.keyUp(raw, code, now());
    }
    run();
    // A local value, since run() may have destroyed this object.
    return taken;
}

bool QtInput::mouseEvent(QWidget* widget, QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseMove) {
        if (!model_.dwellOn()) return false;
        refreshTargets();
        // Window coordinates, the same as those of the targets.
        const QPoint at = widget->mapTo(window_, mouse->position().toPoint());
        model_.pointerAt(at.x(), at.y(), now());
        run();
        return false;
    }
    if (mouse->button() != Qt::LeftButton) return false;
    // Qt sends a double click in place of the second press, so it counts as a press here.
    const bool release = event->type() == QEvent::MouseButtonRelease;
    const bool taken = release ? model_.buttonUp(now()) : model_.buttonDown(now());
    if (!taken && !release && model_.dwellOn()) {
        // The click makes the key act; the dwell does not, once more.
        refreshTargets();
        const QPoint at = widget->mapTo(window_, mouse->position().toPoint());
        model_.pointerAt(at.x(), at.y(), now());
        model_.pressedByHand(now());
    }
    run();
    return taken;
}

// The keys the pointer can rest on: the program's keys and the push buttons
// of the window, where they are now and whether they can act now.
void QtInput::refreshTargets() {
    if (!window_ || !model_.dwellOn()) return;
    // Gathered once and kept in order, since the index is the target's id.
    if (targets_.isEmpty()) {
        for (QWidget* w : window_->findChildren<QWidget*>())
            if (qobject_cast<KeyWidget*>(w) || qobject_cast<QAbstractButton*>(w)) targets_.push_back(w);
    }
    const QWidget* modal = QApplication::activeModalWidget();
    const bool covered = modal && modal != window_;
    std::vector<InputModel::Target> targets;
    targets.reserve(static_cast<std::size_t>(targets_.size()));
    for (qsizetype i = 0; i < targets_.size(); ++i) {
        QWidget* w = targets_[i];
        // A skipped widget keeps its index: with the second of three hidden, the model gets ids 0
        // and 2.
        if (!w || !w->isVisibleTo(window_)) continue;
        const QPoint at = w->mapTo(window_, QPoint(0, 0));
        bool usable = !covered && w->isEnabled();
        // A KeyWidget keeps its own flags apart from Qt's enabled state, so all of them must
        // agree.
        if (auto* key = qobject_cast<KeyWidget*>(w)) usable = usable && key->usable() && key->lookEnabled();
        targets.push_back(
            {static_cast<int>(i), at.x(), at.y(), w->width(), w->height(), usable, repeating_.contains(w)});
    }
    model_.setTargets(std::move(targets), now());
}

void QtInput::deliver(int code, int character) {
    if (deliver_) {
        deliver_(code, character);
        return;
    }
    QWidget* to = QApplication::focusWidget();
    if (!to || to->window() != window_) to = window_;
    // A window that knows nothing of the switches (a message) has them as
    // SPACE and ENTER.
    const bool moves = code == keys::space || code == keys::scanMove;
    const int key = moves ? Qt::Key_Space : Qt::Key_Return;
    const bool up = character < 0;
    if (!up && (code == keys::scanMove || code == keys::scanPress))
        character = moves ? keys::space : keys::enter;
    QKeyEvent e(up ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier,
                up ? QString() : QString(QChar(character)));
    delivering_ = true;
    QApplication::sendEvent(to, &e);
    delivering_ = false;
}

void QtInput::run() {
    QPointer<QtInput> alive(this);
    for (const InputModel::Action& a : model_.take()) {
        switch (a.kind) {
            case InputModel::Action::Kind::KeyDown:
                deliver(a.code, a.character);
                break;
            case InputModel::Action::Kind::KeyUp:
                deliver(a.code, -1);
                break;
            case InputModel::Action::Kind::Click: {
                QWidget* w =
                    a.target >= 0 && a.target < targets_.size() ? targets_[a.target].data() : nullptr;
                // The window asks while the key acts whether the pointer's
                // rest clicked it, for the teacher's record.
                dwellClicking_ = true;
                if (auto* key = qobject_cast<KeyWidget*>(w))
                    key->click();
                else if (auto* button = qobject_cast<QAbstractButton*>(w))
                    button->click();
                if (alive) dwellClicking_ = false;
                break;
            }
        }
        // A key's action may close the window, and this with it.
        if (!alive || !window_) return;
    }
    showFill();
    const auto wake = model_.nextWake();
    if (!wake) {
        timer_.stop();
        return;
    }
    InputModel::Ms next = *wake;
    if (model_.fill(now()).target >= 0) next = std::min(next, now() + fillFrameMs);
    timer_.start(static_cast<int>(std::max<InputModel::Ms>(0, next - now())));
}

void QtInput::showFill() {
    if (!model_.dwellOn()) return;
    const InputModel::Fill f = model_.fill(now());
    QWidget* w = f.target >= 0 && f.target < targets_.size() ? targets_[f.target].data() : nullptr;
    const auto paint = [](QWidget* target, double fraction) {
        if (!target) return;
        if (auto* key = qobject_cast<KeyWidget*>(target)) {
            key->setDwellFill(fraction);
            return;
        }
        FillBar* bar = target->findChild<FillBar*>(QString(), Qt::FindDirectChildrenOnly);
        // Made at the first fill above 0, so clearing a button that never had a bar creates none;
        // the button owns it.
        if (!bar && fraction > 0) bar = new FillBar(target);
        if (bar) bar->setFraction(fraction);
    };
    // The key left behind is emptied before filling_ moves on; a key still filling is not cleared
    // between frames.
    if (filling_ != w) paint(filling_, 0);
    filling_ = w;
    paint(w, f.fraction);
}

}  // namespace melvora

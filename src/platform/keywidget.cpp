#include "platform/keywidget.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "common/spokentext.h"
#include "common/words.h"
#include "platform/focusring.h"
#include "platform/windowwords.h"

namespace melvora {

namespace {
// The key's name for screen readers, in the pupil's language: "+" is its
// "plus", the help's yes its word.
QString nameOf(const QString& caption) {
    const Words& words = windowLanguageWords();
    const std::string text = caption.toStdString();
    if (words.language() == Language::it) return QString::fromStdString(spokenName(text));
    return QString::fromStdString(words::caption(text, words));
}
}  // namespace

KeyWidget::KeyWidget(QWidget* parent, QString caption, QColor back, QColor text, QFont font, double zoom)
    : QWidget(parent), caption_(std::move(caption)), zoom_(zoom), back_(back), text_(text) {
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(nameOf(caption_));
    setAttribute(Qt::WA_OpaquePaintEvent);  // it fills all of itself
}

void KeyWidget::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    // The window's fonts look for no stand-ins; a name may hold letters they
    // lack (李明, محمد), and those are drawn from a font that has them.
    QFont f = font();
    QFont alone = f;
    alone.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(alone);
    const auto lacking = [&] {
        for (const char32_t c : caption_.toUcs4())
            if (c > 0x20 && !metrics.inFontUcs4(c)) return true;
        return false;
    };
    const QFont::StyleStrategy wanted = lacking() ? QFont::PreferDefault : QFont::NoFontMerging;
    if (f.styleStrategy() != wanted && (wanted == QFont::PreferDefault || merged_)) {
        merged_ = wanted == QFont::PreferDefault;
        f.setStyleStrategy(wanted);
        setFont(f);
    }
    setAccessibleName(nameOf(caption_));
    update();
}

namespace {
void tellScreenReaders(QWidget* key) {
    if (!QAccessible::isActive()) return;
    QAccessible::State s;
    // In a state change event a set flag means that this state has changed, not that it now holds,
    // so the same event serves for disabling and enabling.
    s.disabled = true;
    QAccessibleStateChangeEvent ev(key, s);
    QAccessible::updateAccessibility(&ev);
}
}  // namespace

void KeyWidget::setFace(bool enabled, bool pressed, QColor back) {
    if (enabled == enabled_ && pressed == pressed_ && back == back_) return;
    const bool enabledChanged = enabled != enabled_;
    enabled_ = enabled;
    pressed_ = pressed;
    back_ = back;
    update();
    if (enabledChanged) tellScreenReaders(this);
}

// No repaint here: paintEvent() does not look at usable_, which only makes click() refuse.
void KeyWidget::setUsable(bool usable) {
    if (usable == usable_) return;
    usable_ = usable;
    tellScreenReaders(this);
}

void KeyWidget::setFocusLook(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    update();
}

// A key of 100 by 50 at the origin has an inner area of 96 by 46, so the bar is 46 / 5 = 9 high
// with its top at 47 - 9 + 1 = 39; at a fraction of 0.5 it is 48 wide.
QRect dwellFillRect(const QRect& key, double fraction) {
    // Inside the key's edges; a fifth of its height, never thinner than 4 pixels.
    const QRect inner = key.adjusted(2, 2, -2, -2);
    const int height = std::max(4, inner.height() / 5);
    const int width = static_cast<int>(inner.width() * std::clamp(fraction, 0.0, 1.0) + 0.5);
    return QRect(inner.left(), inner.bottom() - height + 1, width, height);
}

QColor dwellFillColour() {
    return QColor(0x00, 0x00, 0x80);
}

void KeyWidget::setDwellFill(double fraction) {
    // Clamped before the comparison, so that going from 1.0 to 1.2 counts as no change.
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == dwellFill_) return;
    const QRect before = dwellFillRect(rect(), dwellFill_);
    dwellFill_ = fraction;
    // The union covers the old bar as well as the new, so a shrinking bar is wiped and the rest of
    // the key is not redrawn.
    update(before.united(dwellFillRect(rect(), dwellFill_)));
}

void KeyWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, back_);
    const QColor light = Qt::white, shade(0x80, 0x80, 0x80), dark = Qt::black;
    // Raised: light top-left, dark bottom-right; pressed: the other way round.
    const QColor tl = pressed_ ? dark : light, br = pressed_ ? light : dark;
    p.setPen(tl);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(br);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // The grey line lies one pixel in, beside whichever edges are dark.
    p.setPen(shade);
    if (pressed_) {
        p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
        p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
    } else {
        p.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1));
        p.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1));
    }
    // The caption keeps clear of the focus ring: one too wide for the room
    // inside it is drawn just small enough to fit.
    const int flags = Qt::AlignCenter | (caption_.contains(QLatin1Char(' ')) ? Qt::TextWordWrap : 0);
    const FocusRing ring = FocusRing::at(zoom_);
    const int clear = ring.clearance();
    // At full zoom the clearance is 5, which leaves 90 by 40 of a 100 by 50 key. The shift by one
    // pixel makes the caption sink with a pressed key.
    const QRect textRect =
        r.adjusted(clear, clear, -clear, -clear).translated(pressed_ ? 1 : 0, pressed_ ? 1 : 0);
    p.setFont(fittedFont(textRect, flags));
    if (enabled_) {
        p.setPen(text_);
        p.drawText(textRect, flags, caption_);
    } else {
        // The engraved look of a key that cannot be used.
        p.setPen(Qt::white);
        p.drawText(textRect.translated(1, 1), flags, caption_);
        p.setPen(shade);
        p.drawText(textRect, flags, caption_);
    }
    if (focused_) drawFocusRing(p, r, ring);
    // Painted last, over the ring, whose lower side covers some of the same pixels.
    if (dwellFill_ > 0) p.fillRect(dwellFillRect(r, dwellFill_), dwellFillColour());
}

QFont KeyWidget::fittedFont(const QRect& room, int flags) const {
    QFont f = font();
    for (int attempt = 0; attempt < 12; ++attempt) {
        // The width counts: a line's height holds room for accents and tails
        // that the captions' capitals and digits leave empty.
        const QRect need = QFontMetrics(f).boundingRect(room, flags, caption_);
        if (need.width() <= room.width()) break;
        // pixelSize() is -1 for a font set in points, which takes the other branch. Whole-number
        // division still loses a pixel each time (20, 19, 18, 17), down to 1. After twelve steps
        // the font is returned even if the caption is still too wide.
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, f.pixelSize() * 19 / 20));
        else
            f.setPointSizeF(f.pointSizeF() * 0.95);
    }
    return f;
}

void KeyWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (mouseDown_) return;  // a second button while the first is held
    // Set before the callback, so that a click() made while the mouse holds the key does nothing.
    mouseDown_ = true;
    if (onPress) onPress();
}

void KeyWidget::click() {
    if (!enabled_ || !usable_ || mouseDown_ || !isVisible() || !isEnabled()) return;
    // While a modal window is open, only keys inside it can be clicked this way.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window()) return;
    // onPress may delete this key, for instance by closing its window; onRelease is a member, so
    // it is touched only if the key still exists.
    QPointer<KeyWidget> alive(this);
    if (onPress) onPress();
    if (alive && onRelease) onRelease(true);
}

void KeyWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // buttons() holds those still down after this release: the press ends when the last one is let
    // go.
    if (!mouseDown_ || event->buttons() != Qt::NoButton) return;
    mouseDown_ = false;
    // False tells the callback that the pointer had left the key before the button was let go.
    if (onRelease) onRelease(rect().contains(event->position().toPoint()));
}

}  // namespace melvora

#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QShowEvent>
#include <algorithm>

#include "platform/focusring.h"
#include "platform/screenfit.h"
#include "platform/staycentred.h"

namespace melvora {

void RingButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(this);
    drawFocusRing(p, rect());
}

namespace {

// A message box placed, once it knows its size, clear of a part of the
// window behind it.
class PlacedMessageBox final : public QMessageBox {
public:
    PlacedMessageBox(const QString& title, const QString& text, QWidget* parent, const QRect& keepClear)
        : QMessageBox(QMessageBox::Information, title, text, QMessageBox::NoButton, parent),
          keepClear_(keepClear) {
        // A window manager may place a new box by its own rule once it is
        // mapped (on a busy machine it was seen centred over the fraction):
        // the box goes back to its place, framed as it really is.
        if (!keepClear_.isEmpty())
            new StayCentred(this, [this](QSize framed, QRect screen) { return placeFor(framed, screen); });
    }

protected:
    void showEvent(QShowEvent* event) override {
        // Qt sizes the box and centres it on its window here, before it is
        // mapped: moving it now shows it in its place from the first frame.
        QMessageBox::showEvent(event);
        if (keepClear_.isEmpty() || event->spontaneous()) return;
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QMargins frame = expectedFrame(this);
        const QPoint at = placeFor(size().grownBy(frame), screen->availableGeometry());
        move(at + QPoint(frame.left(), frame.top()));
    }

private:
    // Where the framed box goes: over its window, clear of the part it is about.
    QPoint placeFor(QSize framed, QRect screen) const {
        const QRect preferred = parentWidget() ? parentWidget()->window()->geometry() : screen;
        return placeClearOf(framed, preferred, keepClear_, screen);
    }

    QRect keepClear_;
};

// The switch in the box. It watches the whole program's key events, since
// they reach the box's controls and not the box; each event is seen once per
// widget it is offered to, first by the window's own handle (not a widget),
// which is left alone so that a press is counted where it lands.
class SwitchInBox final : public QObject {
public:
    SwitchInBox(QMessageBox* box, QAbstractButton* ok) : QObject(box), box_(box), ok_(ok) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window() != box_) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (event->type() == QEvent::KeyRelease) {
            const bool pressedHere = pressed_.contains(k);
            if (!key->isAutoRepeat()) pressed_.remove(k);
            return !pressedHere;
        }
        if (key->isAutoRepeat()) return !pressed_.contains(k);
        pressed_.insert(k);
        if (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        if (ok_->isEnabled()) ok_->click();
        return true;
    }

private:
    QMessageBox* box_;
    QAbstractButton* ok_;
    QSet<int> pressed_;  // pressed while the box is open
};

}  // namespace

QPoint placeClearOf(const QSize& size, const QRect& preferred, const QRect& keepClear, const QRect& screen) {
    const QPoint centred(preferred.center().x() - size.width() / 2,
                         preferred.center().y() - size.height() / 2);
    const int gap = 12;
    const QPoint places[] = {
        centred,
        {keepClear.center().x() - size.width() / 2, keepClear.bottom() + gap},
        {keepClear.right() + gap, centred.y()},
        {keepClear.left() - gap - size.width(), centred.y()},
        {centred.x(), keepClear.bottom() + gap},
        {centred.x(), keepClear.top() - gap - size.height()},
        {keepClear.right() + gap, keepClear.bottom() + gap},
        {keepClear.left() - gap - size.width(), keepClear.bottom() + gap},
    };
    for (const QPoint& p : places) {
        const QRect r(p, size);
        if (screen.contains(r) && !r.intersects(keepClear)) return p;
    }
    // Kept on the screen, as far from the area as the screen allows.
    for (const QPoint& p : places) {
        QRect r(p, size);
        r.moveLeft(
            std::clamp(r.left(), screen.left(), std::max(screen.left(), screen.right() - r.width() + 1)));
        r.moveTop(
            std::clamp(r.top(), screen.top(), std::max(screen.top(), screen.bottom() - r.height() + 1)));
        if (!r.intersects(keepClear)) return r.topLeft();
    }
    return centred;
}

std::unique_ptr<QMessageBox> informationBox(QWidget* parent, const QString& title, const QString& text,
                                            const QFont& font, const QRect& keepClear, bool oneSwitch) {
    std::unique_ptr<QMessageBox> box = std::make_unique<PlacedMessageBox>(title, text, parent, keepClear);
    // The message and its button in the program's own font, as large as the window's texts.
    if (font != QFont()) box->setFont(font);
    auto* ok = new RingButton(QStringLiteral("OK"), box.get());
    ok->setObjectName(QStringLiteral("OK"));
    box->addButton(ok, QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    if (oneSwitch) new SwitchInBox(box.get(), ok);
    return box;
}

}  // namespace melvora

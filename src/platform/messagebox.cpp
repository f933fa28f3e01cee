#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QSet>

#include "platform/focusring.h"

namespace melvora {

void RingButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(this);
    drawFocusRing(p, rect());
}

namespace {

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

std::unique_ptr<QMessageBox> informationBox(QWidget* parent, const QString& title, const QString& text,
                                            bool oneSwitch) {
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    auto* ok = new RingButton(QStringLiteral("OK"), box.get());
    ok->setObjectName(QStringLiteral("OK"));
    box->addButton(ok, QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    if (oneSwitch) new SwitchInBox(box.get(), ok);
    return box;
}

}  // namespace melvora

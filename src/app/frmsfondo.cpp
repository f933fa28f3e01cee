/*
 * Paints the backdrop in one of two ways. The constructor asks the window system to fill it and
 * keeps the answer in serverPaints_, which then decides whether Qt gets a paint engine for this
 * window.
 */
#include "app/frmsfondo.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

#include "platform/binding.h"
#include "platform/serverbackground.h"

namespace melvora {

frmSfondo::frmSfondo() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSfondo"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(QApplication::windowIcon());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qcolour(colours::background));
    setPalette(pal);
    setFocusPolicy(Qt::NoFocus);
    serverPaints_ = letServerPaint(*this, qcolour(colours::background));
    // Exactly one side fills the window: Qt uses the palette's colour only when the server has
    // declined.
    setAutoFillBackground(!serverPaints_);
}

QPaintEngine* frmSfondo::paintEngine() const {
    return serverPaints_ ? nullptr : QWidget::paintEngine();
}

bool frmSfondo::event(QEvent* event) {
    // An unset callback is skipped, and the base class still gets the event.
    if (event->type() == QEvent::WindowActivate && onActivated) onActivated();
    return QWidget::event(event);
}

}  // namespace melvora

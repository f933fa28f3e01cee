#include "app/frmsfondo.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

#include "platform/binding.h"

namespace melvora {

frmSfondo::frmSfondo() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSfondo"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(QApplication::windowIcon());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qcolour(colours::background));
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

bool frmSfondo::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && onActivated) onActivated();
    return QWidget::event(event);
}

}  // namespace melvora

#include "platform/messagebox.h"

#include <QMessageBox>
#include <QPainter>

#include "platform/focusring.h"

namespace melvora {

void RingButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(this);
    drawFocusRing(p, rect());
}

std::unique_ptr<QMessageBox> informationBox(QWidget* parent, const QString& title, const QString& text) {
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    auto* ok = new RingButton(QStringLiteral("OK"), box.get());
    ok->setObjectName(QStringLiteral("OK"));
    box->addButton(ok, QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

}  // namespace melvora

/*
 * Builds a modal dialog from its tables and sends keys and the button's release to one InfoPage,
 * which decides when to close. Key events go from the event filter to router_ and then to page_;
 * after each, closeIfAsked acts on the page's answer.
 */
#include "app/qtinfowindow.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/binding.h"
#include "platform/keywidget.h"
#include "platform/screenfit.h"
#include "platform/staycentred.h"
#include "platform/surfacewidget.h"

namespace melvora {

// controls_ is built on client_, so client_ must stay declared before it.
QtInfoWindow::QtInfoWindow(const WindowSpec& window, std::span<const ControlSpec> rows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      client_(new SurfaceWidget(this, qcolour(window.backColour))),
      controls_(client_, fitZoom(window)),
      router_(this) {
    new StayCentred(this);
    setObjectName(qtext(window.name));
    setWindowTitle(qtext(window.caption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    client_->setFixedSize(controls_.zoom().px(window.clientWidth), controls_.zoom().px(window.clientHeight));
    layout->addWidget(client_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    controls_.build(rows);

    // The rows must hold a "Command1": the pointer is used unchecked.
    KeyWidget* chiudi = controls_.key("Command1");
    chiudi->setFocusLook(true);
    chiudi->onRelease = [this](bool inside) {
        page_.clickReleased(inside);
        closeIfAsked();
    };
    router_.onKeyDown = [this](int code, int) {
        page_.keyDown(code);
        closeIfAsked();
    };
    installEventFilter(this);
    client_->installEventFilter(this);
    // Qt gives a key to the widget in focus first, so each control needs the filter as well as the
    // dialog. This has to come after build, which makes them.
    for (QWidget* w : controls_.all()) w->installEventFilter(this);
}

void QtInfoWindow::closeIfAsked() {
    // Once hidden, the window is not closed a second time by a later event, such as a key's
    // release.
    if (page_.closing() && isVisible()) close();
}

bool QtInfoWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Escape would close a dialog behind the program's back: only ENTER
        // does, and no key reaches the dialog's own handling.
        router_.handle(event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace melvora

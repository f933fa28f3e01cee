#include "app/frmautore.h"

#include <QEvent>
#include <QTimer>

#include "app/infolayout.h"
#include "app/infotexts.h"
#include "platform/windowwords.h"

namespace melvora {

frmAutore::frmAutore(QWidget* parent) : QtInfoWindow(infolayout::autore, infolayout::autoreControls, parent) {
    setLabelText(controls().label("Label2"), authorSite());
    setLabelText(controls().label("Label4"), authorEmail());
    setLabelText(controls().label("Label5"), autoreParagraph(windowLanguageWords()));
}

bool frmAutore::event(QEvent* event) {
    // It closes as soon as it is active; a window system that never activates
    // it must not leave the pupil stuck behind it, so its showing counts too.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && !closing_) {
        closing_ = true;
        QTimer::singleShot(0, this, [this] { close(); });
    }
    return QtInfoWindow::event(event);
}

}  // namespace melvora

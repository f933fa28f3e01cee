#include "platform/topwindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/binding.h"
#include "platform/screenfit.h"
#include "platform/staycentred.h"
#include "platform/surfacewidget.h"
#include "platform/windowwords.h"

namespace melvora {

namespace {

// A menu bar's texts are drawn at the window's zoom.
QFont zoomedFont(QFont font, double factor) {
    if (factor != 1.0) font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

// How tall a menu bar stands at a zoom: its texts grow and shrink with the
// zoom, but the margins and frame the style puts around them do not, so a
// bar shrunk for a small screen is taller than the layout's bar shrunk as
// much. Measured, then, on a bar like the window's own.
int menuBarHeightAt(double factor) {
    QMenuBar probe;
    probe.setNativeMenuBar(false);
    probe.setFont(zoomedFont(probe.font(), factor));
    probe.addAction(QStringLiteral("&M"));
    return probe.sizeHint().height();
}

// The zoom at which the window, its menu bar included, lies on its screen.
// The bar measured at the largest zoom the window can have is never lower
// than at the smaller zoom that makes room for it; if a style makes it so,
// the room is made again for the taller bar.
Zoom fittedZoom(const WindowSpec& window, bool withMenuBar) {
    const Zoom largest = fitZoom(window);
    if (!withMenuBar) return largest;
    int bar = menuBarHeightAt(largest.factor);
    for (int tries = 0; tries < 3; ++tries) {
        const Zoom zoom = fitZoom(window, bar);
        const int drawn = menuBarHeightAt(zoom.factor);
        if (drawn <= bar) return zoom;
        bar = drawn;
    }
    return fitZoom(window, bar);
}

}  // namespace

TopWindow::TopWindow(const WindowSpec& window, bool withMenuBar, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      client_(new SurfaceWidget(this, qcolour(window.backColour))),
      controls_(client_, fittedZoom(window, withMenuBar)),
      router_(this) {
    new StayCentred(this);
    setObjectName(qtext(window.name));
    setWindowTitle(shownText(window.caption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (withMenuBar) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        if (controls_.zoom().factor != 1.0)
            menuBar_->setFont(zoomedFont(menuBar_->font(), controls_.zoom().factor));
        layout->setMenuBar(menuBar_);
    }
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(controls_.zoom().px(window.clientWidth), controls_.zoom().px(window.clientHeight));
    layout->addWidget(client_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setFocusPolicy(Qt::NoFocus);
    // Alt with a letter belongs to the menu.
    router_.passOn = [](const QKeyEvent& e) { return (e.modifiers() & Qt::AltModifier) != 0; };
    installEventFilter(this);
}

void TopWindow::watchKeys() {
    client_->installEventFilter(this);
    for (QWidget* w : controls_.all()) w->installEventFilter(this);
}

bool TopWindow::tabbed(QEvent* event) {
    if (!onTab) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    if (event->type() == QEvent::KeyPress)
        onTab(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
    return true;
}

bool TopWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (preRoute(event) || tabbed(event)) return true;
        return router_.handle(event);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace melvora

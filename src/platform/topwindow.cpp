#include "platform/topwindow.h"

#include <QAction>
#include <QEvent>
#include <QFont>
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

// A menu bar's texts are drawn at the window's zoom, from the desktop's own
// font for menus.
void zoomMenuBar(QMenuBar* bar, double factor) {
    bar->setFont(QFont());
    if (factor == 1.0) return;
    QFont font = bar->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    bar->setFont(font);
}

// How tall the window's menu bar stands at a zoom: its texts grow and
// shrink with the zoom, but the margins and frame the style puts around them
// do not, so a bar shrunk for a small screen is taller than the layout's bar
// shrunk as much. Measured, then, on the bar itself.
int menuBarHeightAt(QMenuBar* bar, double factor) {
    zoomMenuBar(bar, factor);
    return bar->sizeHint().height();
}

// The zoom at which the window, its menu bar included, lies on its screen.
// The bar measured at the largest zoom the window can have is never lower
// than at the smaller zoom that makes room for it; if a style makes it so,
// the room is made again for the taller bar.
Zoom fittedZoom(const WindowSpec& window, QMenuBar* menuBar) {
    const Zoom largest = fitZoom(window);
    if (!menuBar) return largest;
    // An entry like the window's own, which come once the bar is built.
    QAction entry(QStringLiteral("&M"));
    menuBar->addAction(&entry);
    int bar = menuBarHeightAt(menuBar, largest.factor);
    Zoom zoom = fitZoom(window, bar);
    for (int tries = 0; tries < 3 && zoom.factor != largest.factor; ++tries) {
        const int drawn = menuBarHeightAt(menuBar, zoom.factor);
        if (drawn <= bar) break;
        bar = drawn;
        zoom = fitZoom(window, bar);
    }
    menuBar->removeAction(&entry);
    return zoom;
}

QMenuBar* newMenuBar(QWidget* window) {
    auto* bar = new QMenuBar(window);
    bar->setNativeMenuBar(false);
    return bar;
}

}  // namespace

TopWindow::TopWindow(const WindowSpec& window, bool withMenuBar, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      client_(new SurfaceWidget(this, qcolour(window.backColour))),
      menuBar_(withMenuBar ? newMenuBar(this) : nullptr),
      controls_(client_, fittedZoom(window, menuBar_)),
      router_(this) {
    new StayCentred(this);
    setObjectName(qtext(window.name));
    setWindowTitle(shownText(window.caption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (menuBar_) {
        zoomMenuBar(menuBar_, controls_.zoom().factor);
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
    // A control created after this call is not watched until the call is made again.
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

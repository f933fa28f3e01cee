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
constexpr int menuBarHeight = 24;  // pixels, about what a menu bar takes at the layout's size
}  // namespace

TopWindow::TopWindow(const WindowSpec& window, bool withMenuBar, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      client_(new SurfaceWidget(this, qcolour(window.backColour))),
      controls_(client_, fitZoom(window, withMenuBar ? menuBarHeight : 0)),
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
        if (controls_.zoom().factor != 1.0) {
            QFont f = menuBar_->font();
            f.setPointSizeF(f.pointSizeF() * controls_.zoom().factor);
            menuBar_->setFont(f);
        }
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

#include "app/frminizio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>

#include "app/startlayout.h"
#include "platform/binding.h"
#include "platform/keywidget.h"

namespace melvora {

namespace {
// The voice a window speaks with, or none.
Aids aidsOf(const TeacherChoices& choices, Pacer& pacer, Voice* voice) {
    Aids off = Aids::off();
    return Aids{choices, pacer, voice ? *voice : off.voice};
}
}  // namespace

FrmInizio::FrmInizio(StartNavigator& navigator, const TeacherChoices& choices, Voice* voice)
    : TopWindow(startlayout::window, true),
      pacer_([this] { mirror(); }),
      menu_(navigator, aidsOf(choices, pacer_, voice)) {
    // A switch still held from another window acts here only once let go.
    keys().setIgnoreKeysHeldFromBefore(choices.automaticScanning());
    setWindowIcon(QApplication::windowIcon());
    controls().build(startlayout::controls);
    label1_ = controls().label("Label1");
    label3_ = controls().label("Label3");
    label5_ = controls().label("Label5");
    QAction* autore = menuBar()->addAction(QStringLiteral("&Autore"));
    autore->setObjectName(QStringLiteral("mnuAutore"));
    QAction* istruzioni = menuBar()->addAction(QStringLiteral("&Istruzioni"));
    istruzioni->setObjectName(QStringLiteral("mnuIstruzioni"));
    connect(autore, &QAction::triggered, this, [this] { menu_.menuAutore(); });
    connect(istruzioni, &QAction::triggered, this, [this] { menu_.menuIstruzioni(); });

    for (int i = 0; i < StartMenu::buttonCount; ++i) {
        KeyWidget* b = controls().key("Command1(" + std::to_string(i) + ")");
        buttons_[static_cast<std::size_t>(i)] = b;
        // A push button clicks when the mouse comes up over it.
        b->onRelease = [this, i](bool inside) {
            if (!inside) return;
            menu_.mouseClick(i);
            mirror();
        };
    }
    watchKeys();
    keys().onKeyDown = [this](int code, int character) {
        menu_.keyDown(code, character);
        mirror();
    };
    keys().onKeyUp = [this](int code) {
        menu_.keyUp(code);
        mirror();
    };
    menu_.Load();
    mirror();
}

bool FrmInizio::preRoute(QEvent* event) {
    // Tab moves between the buttons in their tab order, as a window system does.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    if (event->type() == QEvent::KeyPress) {
        menu_.tab(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
        mirror();
    }
    return true;
}

void FrmInizio::mirror() {
    setLabelText(label1_, menu_.label1());
    setLabelText(label3_, menu_.label3());
    setLabelText(label5_, menu_.label5());
    const QString details = qtext(menu_.label3Details());
    if (label3_->toolTip() != details) {
        label3_->setToolTip(details);
        label3_->setAccessibleDescription(details);
    }
    for (int i = 0; i < StartMenu::buttonCount; ++i) {
        KeyWidget* b = buttons_[static_cast<std::size_t>(i)];
        b->setFocusLook(menu_.focus() == i);
        if (menu_.focus() == i && isVisible() && QApplication::focusWidget() != b) b->setFocus();
    }
}

void FrmInizio::showEvent(QShowEvent* event) {
    TopWindow::showEvent(event);
    menu_.Shown();
}

void FrmInizio::hideEvent(QHideEvent* event) {
    TopWindow::hideEvent(event);
    menu_.Hidden();
}

void FrmInizio::closeEvent(QCloseEvent* event) {
    event->accept();
    menu_.QueryUnload();
}

}  // namespace melvora

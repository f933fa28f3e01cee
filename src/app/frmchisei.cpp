#include "app/frmchisei.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include "app/chiseilayout.h"
#include "platform/binding.h"
#include "platform/keywidget.h"
#include "platform/qtinput.h"
#include "screen/inputchoices.h"

namespace melvora {

FrmChiSei::FrmChiSei(PupilNavigator& navigator, std::vector<std::string> pupils, const Aids& aids)
    : TopWindow(chiseilayout::window),
      pacer_([this] { mirror(); }),
      picker_(navigator, std::move(pupils), aids, pacer_) {
    // A switch still held from before acts here only once let go.
    keys().setIgnoreKeysHeldFromBefore(picker_.view().automaticScanning);
    setWindowIcon(QApplication::windowIcon());
    controls().build(chiseilayout::controls);
    page_ = controls().label("lblPagina");
    for (int i = 0; i < PupilPicker::keyCount; ++i) {
        KeyWidget* k = controls().key(i == PupilPicker::moreKey ? std::string("cmdAltriNomi")
                                                                : "Nome(" + std::to_string(i) + ")");
        keys_[static_cast<std::size_t>(i)] = k;
        // A push button clicks when the mouse comes up over it.
        k->onRelease = [this, i](bool inside) {
            if (!inside) return;
            picker_.mouseClick(i);
            mirror();
        };
    }
    watchKeys();
    keys().onKeyDown = [this](int code, int character) {
        picker_.keyDown(code, character);
        mirror();
    };
    keys().onKeyUp = [this](int code) {
        picker_.keyUp(code);
        mirror();
    };
    new QtInput(this, inputSettingsOf(aids.choices, QtInput::keyOfSwitchName),
                [this](int code, int character) {
                    if (character < 0)
                        keys().onKeyUp(code);
                    else
                        keys().onKeyDown(code, character);
                });
    mirror();
}

bool FrmChiSei::preRoute(QEvent* event) {
    // Tab moves between the keys, as a window system does.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    if (event->type() == QEvent::KeyPress) {
        picker_.tab(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
        mirror();
    }
    return true;
}

void FrmChiSei::mirror() {
    const PupilView v = picker_.view();
    for (int i = 0; i < PupilPicker::keyCount; ++i) {
        KeyWidget* k = keys_[static_cast<std::size_t>(i)];
        const bool shown =
            i == PupilPicker::moreKey ? v.moreShown : !v.names[static_cast<std::size_t>(i)].empty();
        if (i < PupilPicker::nameKeys) k->setCaption(qtext(v.names[static_cast<std::size_t>(i)]));
        if (k->isVisibleTo(this) != shown) k->setVisible(shown);
        k->setFocusLook(v.focusedKey == i);
        if (v.focusedKey == i && isVisible() && QApplication::focusWidget() != k) k->setFocus();
    }
    setLabelText(page_, v.page);
}

void FrmChiSei::showEvent(QShowEvent* event) {
    TopWindow::showEvent(event);
    picker_.Shown();
    mirror();
}

void FrmChiSei::hideEvent(QHideEvent* event) {
    TopWindow::hideEvent(event);
    picker_.Hidden();
}

void FrmChiSei::closeEvent(QCloseEvent* event) {
    event->accept();
    picker_.QueryUnload();
}

}  // namespace melvora

/*
 * Shows the window where a pupil picks their name, as a thin layer over PupilPicker. Mouse,
 * keyboard and window events are passed to the picker, which holds the state; mirror then copies
 * its view onto the keys and the page label. The pacer calls mirror too, so changes that come with
 * time also reach the screen.
 */
#include "app/frmchisei.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "app/chiseilayout.h"
#include "platform/binding.h"
#include "platform/keywidget.h"
#include "screen/qtkeypad.h"

namespace melvora {

// The keys and the label must be found before the closing mirror(), which writes to them.
FrmChiSei::FrmChiSei(PupilNavigator& navigator, std::vector<std::string> pupils, const Aids& aids)
    : TopWindow(chiseilayout::window),
      pacer_([this] { mirror(); }),
      picker_(navigator, std::move(pupils), aids, pacer_) {
    setWindowIcon(QApplication::windowIcon());
    controls().build(chiseilayout::controls);
    page_ = controls().label("lblPagina");
    for (int i = 0; i < PupilPicker::keyCount; ++i) {
        KeyWidget* k = controls().key(i == PupilPicker::moreKey ? std::string("cmdAltriNomi")
                                                                : "Nome(" + std::to_string(i) + ")");
        keys_[static_cast<std::size_t>(i)] = k;
        // A push button clicks when the mouse comes up over it.
        k->onRelease = [this, i](bool inside) {
            // Letting go outside the key cancels the click.
            if (!inside) return;
            picker_.mouseClick(i);
            mirror();
        };
    }
    // Tab moves between the keys, as a window system does.
    wireKeypad(*this, aids.choices,
               {.keyDown = [this](int code, int character) { picker_.keyDown(code, character); },
                .keyUp = [this](int code) { picker_.keyUp(code); },
                .tab = [this](bool backwards) { picker_.tab(backwards); },
                .mirror = [this] { mirror(); },
                .ignoreKeysHeldFromBefore = picker_.view().automaticScanning});
    mirror();
}

// Reads the whole view afresh, so it can be called at any time after construction. A key with an
// empty name is hidden.
void FrmChiSei::mirror() {
    const PupilView v = picker_.view();
    for (int i = 0; i < PupilPicker::keyCount; ++i) {
        KeyWidget* k = keys_[static_cast<std::size_t>(i)];
        const bool shown =
            i == PupilPicker::moreKey ? v.moreShown : !v.names[static_cast<std::size_t>(i)].empty();
        // The key for more names keeps the caption from its layout.
        if (i < PupilPicker::nameKeys) k->setCaption(qtext(v.names[static_cast<std::size_t>(i)]));
        // isVisibleTo gives the key's own state even while the window is hidden, where isVisible
        // would be false for all keys.
        if (k->isVisibleTo(this) != shown) k->setVisible(shown);
        k->setFocusLook(v.focusedKey == i);
        // Real focus follows the picker only in a visible window, and is not set again on a key
        // that has it.
        if (v.focusedKey == i && isVisible() && QApplication::focusWidget() != k) k->setFocus();
    }
    setLabelText(page_, v.page);
}

void FrmChiSei::showEvent(QShowEvent* event) {
    TopWindow::showEvent(event);
    // The picker is told first, so that mirror shows the state it has after the showing.
    picker_.Shown();
    mirror();
}

void FrmChiSei::hideEvent(QHideEvent* event) {
    TopWindow::hideEvent(event);
    picker_.Hidden();
}

void FrmChiSei::closeEvent(QCloseEvent* event) {
    // Closing is never refused; the picker is told afterwards.
    event->accept();
    picker_.QueryUnload();
}

}  // namespace melvora

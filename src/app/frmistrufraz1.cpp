#include "app/frmistrufraz1.h"

#include "app/infolayout.h"
#include "app/infotexts.h"
#include "platform/windowwords.h"

namespace melvora {

frmIstruFraz1::frmIstruFraz1(QWidget* parent)
    : QtInfoWindow(infolayout::istruzioni, infolayout::istruzioniControls, parent) {
    // Built afresh at every opening, so it shows exactly once.
    setLabelText(controls().label("Label1"), istruzioniText(windowLanguageWords()));
}

}  // namespace melvora

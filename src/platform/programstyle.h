#pragma once
#include <QProxyStyle>

namespace melvora {

// Qt's own style with one thing left out: the arrow a menu bar shows when
// its items do not fit. The start window's two menu items always fit, and
// every menu bar reads that arrow's picture from a file when it is made,
// which loads all of Qt's image-format plugins at start-up.
class ProgramStyle final : public QProxyStyle {
    Q_OBJECT
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace melvora

namespace melvora {

// The program's own colours for every role a desktop theme would otherwise
// colour (window, buttons, text, frames, menus, messages): the light ones of
// Qt's own style, whatever the desktop's theme. The program sets most of its
// backs itself, and a text on a back it sets must be in a colour it sets
// too, or a dark theme writes light text on the program's pale keys. Call
// once the application object exists, before any window is made.
void useProgramColours();

}  // namespace melvora

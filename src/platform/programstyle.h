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

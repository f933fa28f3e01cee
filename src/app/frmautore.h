#pragma once
#include "app/qtinfowindow.h"

namespace melvora {

// The author window: it closes itself as soon as it is active.
class frmAutore final : public QtInfoWindow {
    Q_OBJECT
public:
    explicit frmAutore(QWidget* parent);

protected:
    bool event(QEvent* event) override;

private:
    bool closing_ = false;
};

}  // namespace melvora

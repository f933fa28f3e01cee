#pragma once
#include "app/qtinfowindow.h"

namespace melvora {

// The instructions window.
class frmIstruFraz1 final : public QtInfoWindow {
    Q_OBJECT
public:
    explicit frmIstruFraz1(QWidget* parent);
};

}  // namespace melvora

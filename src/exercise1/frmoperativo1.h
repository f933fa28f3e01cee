/*
 * Ties the shared exercise window to Exercise1; exercise() can downcast logic() because the
 * constructor's factory makes an Exercise1.
 */
#pragma once
#include "exercise1/exercise1.h"
#include "screen/qtexercisewindow.h"

namespace melvora {

// The window of exercise 1.
class frmOperativo1 final : public QtExerciseWindow {
    Q_OBJECT
public:
    explicit frmOperativo1(ProgramPorts ports);
    Exercise1& exercise() const { return static_cast<Exercise1&>(logic()); }
};

}  // namespace melvora

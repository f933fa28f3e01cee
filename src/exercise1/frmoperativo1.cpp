/*
 * Builds the exercise 1 window from its screen layout, keypad table and logic factory.
 */
#include "exercise1/frmoperativo1.h"

#include "exercise1/exercise1layout.h"

namespace melvora {

frmOperativo1::frmOperativo1(ProgramPorts ports)
    : QtExerciseWindow(screenlayout::exercise1, exercise1layout::keypad, std::move(ports), &make<Exercise1>) {
}

}  // namespace melvora

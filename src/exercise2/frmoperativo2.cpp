#include "exercise2/frmoperativo2.h"

#include "exercise2/exercise2layout.h"

namespace melvora {

frmOperativo2::frmOperativo2(ProgramPorts ports)
    : ExerciseWindow(screenlayout::exercise2, exercise2layout::keypad, std::move(ports), &make<Exercise2>) {}

}  // namespace melvora

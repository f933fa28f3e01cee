#include "exercise2/frmoperativo2.h"

#include "exercise2/exercise2layout.h"

namespace melvora {

frmOperativo2::frmOperativo2(ProgramPorts ports) : ExerciseWindow(screenlayout::exercise2, std::move(ports)) {
    auto logic = std::make_unique<Exercise2>(logicPorts());
    Exercise2& e = *logic;
    assemble(exercise2layout::keypad, std::move(logic));
    e.Load();
    mirror();
}

}  // namespace melvora

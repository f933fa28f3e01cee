#include "exercise1/frmoperativo1.h"

#include "exercise1/exercise1layout.h"

namespace melvora {

frmOperativo1::frmOperativo1(ProgramPorts ports) : ExerciseWindow(screenlayout::exercise1, std::move(ports)) {
    auto logic = std::make_unique<Exercise1>(logicPorts());
    Exercise1& e = *logic;
    assemble(exercise1layout::keypad, std::move(logic));
    e.Load();
    mirror();
}

}  // namespace melvora

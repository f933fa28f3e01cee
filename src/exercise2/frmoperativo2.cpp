#include "exercise2/frmoperativo2.h"

#include "exercise2/exercise2layout.h"
#include "platform/keywidget.h"
#include "platform/qtinput.h"

namespace melvora {

frmOperativo2::frmOperativo2(ProgramPorts ports)
    : QtExerciseWindow(screenlayout::exercise2, exercise2layout::keypad, std::move(ports), &make<Exercise2>) {
    // The pupil who rests on "+" or "-" counts on, one more each full dwell.
    input()->setRepeating(QVector<QWidget*>{keyWidget(Exercise2::PartiPiu), keyWidget(Exercise2::PartiMeno),
                                            keyWidget(Exercise2::ColoratePiu),
                                            keyWidget(Exercise2::ColorateMeno)});
}

}  // namespace melvora

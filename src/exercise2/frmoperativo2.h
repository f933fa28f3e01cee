#pragma once
#include "exercise2/exercise2.h"
#include "platform/handback.h"
#include "screen/qtexercisewindow.h"

namespace melvora {

// The window of exercise 2.
class frmOperativo2 final : public QtExerciseWindow {
    Q_OBJECT
public:
    explicit frmOperativo2(ProgramPorts ports);
    Exercise2& exercise() const { return static_cast<Exercise2&>(logic()); }

private:
    // The pupil's answers on every machine, for the practice that aims.
    void readHistory(const TeacherChoices& choices);

    HandBack handBack_{this};
};

}  // namespace melvora

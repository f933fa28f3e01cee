#include "exercise2/frmoperativo2.h"

#include <ctime>

#include "exercise2/exercise2layout.h"
#include "platform/keywidget.h"
#include "platform/qtinput.h"
#include "record/recordnames.h"
#include "record/recordreport.h"

namespace melvora {

frmOperativo2::frmOperativo2(ProgramPorts ports)
    : QtExerciseWindow(screenlayout::exercise2, exercise2layout::keypad, std::move(ports), &make<Exercise2>) {
    // The pupil who rests on "+" or "-" counts on, one more each full dwell.
    input()->setRepeating(QVector<QWidget*>{keyWidget(Exercise2::PartiPiu), keyWidget(Exercise2::PartiMeno),
                                            keyWidget(Exercise2::ColoratePiu),
                                            keyWidget(Exercise2::ColorateMeno)});
    readHistory(ports.aids.choices);
}

void frmOperativo2::readHistory(const TeacherChoices& choices) {
    const std::string today = record::isoTimeNow().substr(0, 10);
    // The denominators the teacher opened again, "7:2026-03-20" each.
    std::array<std::string, AdaptiveDraw::largest + 1> reopened{};
    for (const std::string& r : choices.reopened)
        if (r.size() == 12 && r[0] >= '2' && r[0] <= '9')
            reopened[static_cast<std::size_t>(r[0] - '0')] = r.substr(2);
    exercise().takeHistory({}, reopened, today);
    if (choices.practice != TeacherChoices::adaptivePractice || choices.recordFolder.empty()) return;
    // The class folder may be slow or stalled: read on a thread of its own,
    // the answers handed back to this window if it is still open. Until then
    // the draw aims at what this window has seen.
    const std::string folder = choices.recordFolder;
    const std::string pupil = choices.pupil.empty() ? record::loginName() : choices.pupil;
    const auto openedAt = static_cast<std::int64_t>(std::time(nullptr));
    handBack_.run(
        [folder, pupil, openedAt] {
            std::vector<std::string> problems;
            return record::questionsOfFolder(folder, pupil, openedAt, problems);
        },
        [this, today, reopened](auto questions) {
            exercise().takeHistory(std::move(questions), reopened, today);
        });
}

}  // namespace melvora

#pragma once
#include <QObject>
#include <QPointer>
#include <memory>

#include "common/aids.h"
#include "common/mixingrandom.h"
#include "common/ports.h"
#include "common/teacherchoices.h"
#include "platform/espeakvoice.h"
#include "platform/qtclock.h"
#include "platform/qtsound.h"
#include "platform/soundservice.h"
#include "record/recordstore.h"
#include "screen/qtexercisewindow.h"

namespace melvora {

class frmSfondo;
class FrmInizio;

// The running program: the background, the start window that lives until the
// end, and at most one exercise window at a time.
class QtProgram final : public QObject, public StartNavigator {
    Q_OBJECT
public:
    // The record is kept when the choices name its folder, as the pupil they
    // name or, with none named, as the login name.
    explicit QtProgram(TeacherChoices choices = {});
    ~QtProgram() override;

    void start();

    FrmInizio* startWindow() const { return start_.get(); }
    frmSfondo* background() const { return background_.get(); }
    ExerciseWindow* exerciseWindow() const { return exercise_.data(); }

    // StartNavigator
    void openExercise(int number) override;
    void openInstructions() override;
    void openAuthor() override;
    void endProgram() override;

    void showStartWindow();

    // The teacher's choices, the voice and the record, made once for every window.
    const Aids& aids() const { return aids_; }
    const TeacherChoices& choices() const { return aids_.choices; }
    record::FileRecord* teacherRecord() const { return record_.get(); }
    // Ends the voice's thread; false when it hangs (see EspeakVoice::shutDown).
    bool stopVoice(int withinMs) { return voice_.shutDown(withinMs); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtClock clock_;
    MixingRandom random_;
    // The applause and the voice both play through the one sound process.
    SoundService soundService_;
    QtSound sound_{soundService_};
    EspeakVoice voice_{soundService_};
    std::unique_ptr<record::FileRecord> record_;  // lives longer than every window that writes to it
    const Aids aids_;
    std::unique_ptr<frmSfondo> background_;
    std::unique_ptr<FrmInizio> start_;
    QPointer<ExerciseWindow> exercise_;
    bool ending_ = false;
};

}  // namespace melvora

#pragma once
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frmchisei.h"
#include "common/aids.h"
#include "common/mixingrandom.h"
#include "common/ports.h"
#include "common/teacherchoices.h"
#include "platform/espeakvoice.h"
#include "platform/qtclock.h"
#include "platform/qtsound.h"
#include "platform/qtstepsound.h"
#include "platform/soundservice.h"
#include "platform/windowwords.h"
#include "record/filerecord.h"
#include "screen/qtexercisewindow.h"

namespace melvora {

class frmSfondo;
class frmInizio;

// On a machine a class shares: the pupils to ask "Chi sei?", and the choices
// of the pupil who answers (their record's folder and name among them).
struct PupilQuestion {
    std::vector<std::string> pupils;
    std::function<TeacherChoices(const std::string& pupil)> choicesFor;
    // Each pupil's own profile, for the ways in "Chi sei?" is worked by.
    std::vector<TeacherChoices> profiles = {};
    bool asks() const { return !pupils.empty() && choicesFor; }
};

// The running program: the background, "Chi sei?" when the class's pupils
// have profiles and none is named, the start window that lives until the
// end, and at most one exercise window at a time.
class QtProgram final : public QObject, public StartNavigator, public PupilNavigator {
    Q_OBJECT
public:
    // The record is kept when the choices name its folder, as the pupil they
    // name or, with none named, as the login name. When a question is asked,
    // the choices are the machine's until the pupil answers, and the record
    // is then the chosen pupil's.
    explicit QtProgram(TeacherChoices choices = {}, PupilQuestion question = {});
    ~QtProgram() override;

    void start();

    // Null until the pupil has said who they are.
    frmInizio* startWindow() const { return start_.get(); }
    // "Chi sei?" while it is open, else null.
    FrmChiSei* pupilWindow() const { return picker_.data(); }
    frmSfondo* background() const { return background_.get(); }
    QtExerciseWindow* exerciseWindow() const { return exercise_.data(); }

    // StartNavigator
    void openExercise(int number) override;
    void openInstructions() override;
    void openAuthor() override;
    void endProgram() override;
    // PupilNavigator
    void pupilChosen(const std::string& pupil) override;

    void showStartWindow();

    // The teacher's choices, the voice and the record, made once for every
    // window (once the pupil is known, when "Chi sei?" asks).
    const Aids& aids() const { return aids_ ? *aids_ : *pickerAids_; }
    const TeacherChoices& choices() const { return aids().choices; }
    record::FileRecord* teacherRecord() const { return record_.get(); }
    // Ends the voice's thread; false when it hangs (see EspeakVoice::shutDown).
    bool stopVoice(int withinMs) { return voice_.shutDown(withinMs); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(TeacherChoices choices);
    void showFirst(QWidget& w);

    QtClock clock_;
    MixingRandom random_;
    // The applause, the voice and the steps' sound all play through the one
    // sound process.
    SoundService soundService_;
    QtSound sound_{soundService_};
    EspeakVoice voice_{soundService_};
    QtStepSound steps_{soundService_};
    WindowWords windowWords_;                     // the windows' fixed texts in the pupil's language
    std::unique_ptr<record::FileRecord> record_;  // lives longer than every window that writes to it
    std::optional<Aids> aids_;
    std::unique_ptr<frmSfondo> background_;
    std::unique_ptr<frmInizio> start_;
    PupilQuestion question_;
    std::optional<Aids> pickerAids_;  // the machine's own, while "Chi sei?" asks
    QPointer<FrmChiSei> picker_;
    int machineScalePercent_ = 100;
    QPointer<QtExerciseWindow> exercise_;
    bool ending_ = false;
};

}  // namespace melvora

#include "app/qtprogram.h"

#include <QApplication>
#include <QDateTime>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include "app/classwaysin.h"
#include "app/frmautore.h"
#include "app/frmchisei.h"
#include "app/frminizio.h"
#include "app/frmistrufraz1.h"
#include "app/frmsfondo.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/qtinput.h"
#include "platform/screenfit.h"
#include "platform/staycentred.h"
#include "screen/inputchoices.h"

namespace melvora {

namespace {
// The voice gets ready this long after the start window's first paint, once
// the window system has shown it; a phrase asked for sooner gets it ready at once.
constexpr int voiceAfterPaintMs = 500;
}  // namespace

QtProgram::QtProgram(TeacherChoices choices, PupilQuestion question)
    : random_(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch())),
      background_(std::make_unique<frmSfondo>()),
      question_(std::move(question)),
      machineScalePercent_(choices.scalePercent) {
    background_->onActivated = [this] {
        QWidget* front = exercise_ ? static_cast<QWidget*>(exercise_.data())
                         : start_  ? static_cast<QWidget*>(start_.get())
                                   : static_cast<QWidget*>(picker_.data());
        if (front && front->isVisible()) {
            front->raise();
            front->activateWindow();
        }
    };
    if (!question_.asks()) {
        begin(std::move(choices));
        return;
    }
    // Until the pupil says who they are, the ways in of the class's pupils, and no record.
    pickerAids_.emplace(classwaysin::forTheClass(std::move(choices), question_.profiles), voice_, nullptr,
                        steps_);
    voice_.speakIn(std::string(infoOf(pickerAids_->words().language()).espeakVoice));
    windowWords_.use(pickerAids_->words().language());
    picker_ = new FrmChiSei(*this, question_.pupils, *pickerAids_);
}

// The pupil is known: their record, their aids, their start window.
void QtProgram::begin(TeacherChoices choices) {
    if (!choices.recordFolder.empty())
        record_ = std::make_unique<record::FileRecord>(
            choices.recordFolder, choices.pupil.empty() ? record::loginName() : choices.pupil,
            record::machineName(),
            [this](const std::string& text) {
                // From the writer's thread: the window's thread shows it.
                QMetaObject::invokeMethod(
                    this, [this, text] { start_->showRecordProblem(text); }, Qt::QueuedConnection);
            },
            [] {
                // What the class folder cannot take when the program ends waits here.
                record::FileRecord::Setup setup;
                setup.waitingFolder = record::waitingFolder();
                return setup;
            }());
    aids_.emplace(std::move(choices), voice_, record_.get(), steps_);
    voice_.speakIn(std::string(infoOf(aids_->words().language()).espeakVoice));
    windowWords_.use(aids_->words().language());
    start_ = std::make_unique<frmInizio>(*this, *aids_);
}

QtProgram::~QtProgram() {
    if (exercise_) delete exercise_.data();
    if (picker_) delete picker_.data();
}

namespace {

// Everything a window does on its way to the screen that needs no window
// system: styled and laid out.
void makeReadyToShow(QWidget& w) {
    w.ensurePolished();
    if (QLayout* layout = w.layout()) layout->activate();
}

}  // namespace

void QtProgram::start() {
    if (QScreen* s = QGuiApplication::primaryScreen()) background_->setGeometry(s->geometry());
    background_->setEnabled(false);
    QWidget& first = picker_ ? static_cast<QWidget&>(*picker_) : static_cast<QWidget&>(*start_);
    // Both windows are made ready first and then shown one right after the
    // other, so that they reach the screen together.
    makeReadyToShow(*background_);
    makeReadyToShow(first);
    background_->showMaximized();
    showFirst(first);
    // The voice's library and sound output are made ready once the first
    // window has been painted, so that they never delay it.
    first.installEventFilter(this);
}

void QtProgram::showFirst(QWidget& w) {
    w.show();
    w.raise();
    w.activateWindow();
    // The first key takes the focus now that the window is shown.
    if (&w == start_.get())
        start_->mirror();
    else if (picker_)
        picker_->mirror();
}

void QtProgram::pupilChosen(const std::string& pupil) {
    if (start_ || !picker_) return;
    // Once the window's own event is over: the name's key is still being pressed.
    QMetaObject::invokeMethod(
        this,
        [this, pupil] {
            if (start_ || ending_) return;
            TeacherChoices choices = question_.choicesFor(pupil);
            takePupilsScale(machineScalePercent_, choices.scalePercent);
            begin(std::move(choices));
            makeReadyToShow(*start_);
            FrmChiSei* asked = picker_.data();
            showFirst(*start_);
            asked->hide();
            asked->deleteLater();
            start_->installEventFilter(this);  // the pupil's own voice gets ready, if theirs is on
        },
        Qt::QueuedConnection);
}

bool QtProgram::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && watched != background_.get()) {
        watched->removeEventFilter(this);
        QTimer::singleShot(voiceAfterPaintMs, this, [this] {
            aids().voice.prepare();
            // The first step's tick comes as soon as the first step does.
            if (aids().choices.stepSound) sound_.prepare();
        });
    }
    return QObject::eventFilter(watched, event);
}

void QtProgram::openExercise(int number) {
    if (exercise_) return;  // one exercise window at a time
    ProgramPorts ports{clock_, random_, sound_, [this] { showStartWindow(); }, *aids_};
    QtExerciseWindow* w = number == 1 ? static_cast<QtExerciseWindow*>(new frmOperativo1(ports))
                                      : static_cast<QtExerciseWindow*>(new frmOperativo2(ports));
    w->setWindowIcon(QApplication::windowIcon());
    exercise_ = w;
    w->show();
    w->raise();
    w->activateWindow();
    start_->hide();
    // The applause follows the pupil's first right answer at the soonest:
    // the sound machinery loads now, while the pupil looks at the question.
    sound_.prepare();
}

void QtProgram::showStartWindow() {
    if (ending_) return;
    start_->show();
    start_->raise();
    start_->activateWindow();
    start_->mirror();
}

void QtProgram::openInstructions() {
    frmIstruFraz1 w(start_.get());
    w.setSpaceIsSwitch(start_->menu().view().automaticScanning);
    QtInput input(&w, inputSettingsOf(aids_->choices, QtInput::keyOfSwitchName));
    w.exec();
    takeKeysBack(start_.get());
}

void QtProgram::openAuthor() {
    frmAutore w(start_.get());
    w.setSpaceIsSwitch(start_->menu().view().automaticScanning);
    QtInput input(&w, inputSettingsOf(aids_->choices, QtInput::keyOfSwitchName));
    w.exec();
    takeKeysBack(start_.get());
}

void QtProgram::endProgram() {
    if (ending_) return;
    ending_ = true;
    background_->close();
    if (start_) start_->close();
    if (picker_) picker_->close();
    QApplication::quit();
}

}  // namespace melvora

#include "app/qtprogram.h"

#include <QApplication>
#include <QDateTime>
#include <QLayout>
#include <QScreen>
#include <QTimer>

#include "app/frmautore.h"
#include "app/frminizio.h"
#include "app/frmistrufraz1.h"
#include "app/frmsfondo.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/qtinput.h"
#include "platform/staycentred.h"
#include "screen/inputchoices.h"

namespace melvora {

namespace {
// The voice gets ready this long after the start window's first paint, once
// the window system has shown it; a phrase asked for sooner gets it ready at once.
constexpr int voiceAfterPaintMs = 500;
}  // namespace

QtProgram::QtProgram(TeacherChoices choices)
    : random_(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch())),
      record_(!choices.recordFolder.empty()
                  ? std::make_unique<record::FileRecord>(
                        choices.recordFolder, choices.pupil.empty() ? record::loginName() : choices.pupil,
                        record::machineName(),
                        [this](const std::string& text) {
                            // From the writer's thread: the window's thread shows it.
                            QMetaObject::invokeMethod(
                                this, [this, text] { start_->showRecordProblem(text); },
                                Qt::QueuedConnection);
                        })
                  : nullptr),
      aids_(std::move(choices), voice_, record_.get()),
      background_(std::make_unique<frmSfondo>()),
      start_(std::make_unique<FrmInizio>(*this, aids_)) {
    background_->onActivated = [this] {
        QWidget* front = exercise_ ? static_cast<QWidget*>(exercise_.data()) : start_.get();
        if (front->isVisible()) {
            front->raise();
            front->activateWindow();
        }
    };
}

QtProgram::~QtProgram() {
    if (exercise_) delete exercise_.data();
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
    // Both windows are made ready first and then shown one right after the
    // other, so that they reach the screen together.
    makeReadyToShow(*background_);
    makeReadyToShow(*start_);
    background_->showMaximized();
    start_->show();
    start_->raise();
    start_->activateWindow();
    start_->mirror();  // the first button takes the focus now that the window is shown
    // The voice's library and sound output are made ready once the start
    // window has been painted, so that they never delay it.
    start_->installEventFilter(this);
}

bool QtProgram::eventFilter(QObject* watched, QEvent* event) {
    if (watched == start_.get() && event->type() == QEvent::Paint) {
        start_->removeEventFilter(this);
        QTimer::singleShot(voiceAfterPaintMs, this, [this] { aids_.voice.prepare(); });
    }
    return QObject::eventFilter(watched, event);
}

void QtProgram::openExercise(int number) {
    if (exercise_) return;  // one exercise window at a time
    ProgramPorts ports{clock_, random_, sound_, [this] { showStartWindow(); }, aids_};
    ExerciseWindow* w = number == 1 ? static_cast<ExerciseWindow*>(new frmOperativo1(ports))
                                    : static_cast<ExerciseWindow*>(new frmOperativo2(ports));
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
    QtInput input(&w, inputSettingsOf(aids_.choices, QtInput::keyOfSwitchName));
    w.exec();
    takeKeysBack(start_.get());
}

void QtProgram::openAuthor() {
    frmAutore w(start_.get());
    w.setSpaceIsSwitch(start_->menu().view().automaticScanning);
    QtInput input(&w, inputSettingsOf(aids_.choices, QtInput::keyOfSwitchName));
    w.exec();
    takeKeysBack(start_.get());
}

void QtProgram::endProgram() {
    if (ending_) return;
    ending_ = true;
    background_->close();
    start_->close();
    QApplication::quit();
}

}  // namespace melvora

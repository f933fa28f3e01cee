#include <QEvent>
#include <QFileSystemWatcher>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QListWidget>

#include "app/frminsegnante.h"
#include "app/profiles.h"

// The teacher's window kept true to the class on the disk: another teacher
// may add, remove or change a pupil from another machine at any moment.
namespace melvora {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

bool FrmInsegnante::eventFilter(QObject* watched, QEvent* event) {
    // A list given the keys with nobody chosen makes its first pupil the
    // current one, and so chooses them. The teacher asks for that by
    // moving to the list (Alt letter, Tab); the keys coming back to it by
    // themselves, after a question box or with the window, choose nobody:
    // the first row is only marked, and what was said stays in sight.
    if (watched == lstAlunni_ && event->type() == QEvent::FocusIn && lstAlunni_->count() > 0 &&
        lstAlunni_->currentRow() < 0) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason) {
            mirroring_ = true;
            lstAlunni_->selectionModel()->setCurrentIndex(lstAlunni_->model()->index(0, 0),
                                                          QItemSelectionModel::NoUpdate);
            mirroring_ = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool FrmInsegnante::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) refreshFromDisk();
    return QWidget::event(event);
}

void FrmInsegnante::refreshFromDisk() {
    if (mirroring_) return;
    readTheClass();
}

// The class read on a thread of its own: a share that stops answering
// holds the reading, never the window. One reading at a time, none while a
// save is on its way (its answer brings the class as the disk has it); a
// reading the desk has moved past since it was asked is made again.
void FrmInsegnante::readTheClass() {
    if (reading_ || !saves_.empty()) {
        readAgain_ = true;
        return;
    }
    readAgain_ = false;
    const auto wanted = desk_->readingWanted();
    if (!wanted) return;
    reading_ = true;
    const std::uint64_t asked = desk_->generation();
    handBack_->run([read = readOnDisk, wanted = *wanted] { return read(wanted.first, wanted.second); },
                   [this, asked](ClassReading reading) {
                       reading_ = false;
                       if (desk_->generation() != asked || !saves_.empty())
                           readAgain_ = true;
                       else if (desk_->refresh(reading))
                           mirror();
                       if (readAgain_) readTheClass();
                   });
}

void FrmInsegnante::watchTheClass() {
    const DeskView& v = desk_->view();
    QStringList wanted;
    if (!v.classFolder.empty()) {
        wanted << qs(v.classFolder) << qs(profiles::folderOf(v.classFolder));
        if (v.selected) wanted << qs(profiles::pathOf(v.classFolder, v.pupils[*v.selected]));
    }
    QStringList watched = watcher_->directories() + watcher_->files();
    for (const QString& path : wanted)
        if (!watched.contains(path)) watcher_->addPath(path);  // one not there yet is tried again later
    for (const QString& path : watched)
        if (!wanted.contains(path)) watcher_->removePath(path);
}

}  // namespace melvora

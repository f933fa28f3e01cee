/*
 * Shows the view of a TeacherDesk in widgets and passes the teacher's actions on to it. Changes
 * for the disk become DiskJobs in saves_, sent one at a time; each answer goes to the desk, then
 * mirror() copies the whole view onto the widgets. While it does, mirroring_ is set, so that
 * signals raised by the copying are not taken for the teacher's. The handlers that open a dialog,
 * the trial, the launchers and the close first call takePendingValue(), so that a value still
 * being typed counts. Closing and destruction both depend on what is left in saves_.
 */
#include "app/frminsegnante.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "app/frmclasse.h"
#include "app/lastclass.h"
#include "app/qtteacherquestions.h"
#include "platform/staycentred.h"
#include "record/recordnames.h"
#include "record/recordreport.h"

namespace melvora {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}
std::string ss(const QString& text) {
    return text.toStdString();
}

// A label with its Alt letter marked, and any "&" of its own kept.
QString withAccessKey(const std::string& label, std::optional<std::size_t> at) {
    // Qt shows "&&" as a plain "&" and takes a single one as the mark of the Alt letter: "Voce &
    // tasti" with at = 7 becomes "Voce && &tasti". The position counts bytes of UTF-8, so it must
    // fall where a character begins; without a position nothing is marked.
    std::string text;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (at == i) text += '&';
        text += label[i] == '&' ? std::string("&&") : std::string(1, label[i]);
    }
    return qs(text);
}

}  // namespace

// The Alt letters the window's own controls use, in lower case.
std::string FrmInsegnante::ownAccessKeys() const {
    // Labels inside the scroll area are left out: they are the rows' own, and mirror() is about to
    // hand out their letters again. Counting them would keep the letters of the last round taken.
    // Other labels count only with a buddy, without which their "&" is no shortcut.
    std::string taken;
    for (const QWidget* w : findChildren<QWidget*>()) {
        QString text;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
        if (const auto* l = qobject_cast<const QLabel*>(w); l && l->buddy() && !scroll_->isAncestorOf(l))
            text = l->text();
        // Moves on by two characters, so that "&&" is passed over as a pair and its second half is
        // not read as a mark. "A&ggiungi" adds "g".
        for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size();
             i = text.indexOf(QLatin1Char('&'), i + 2))
            if (text[i + 1] != QLatin1Char('&')) taken += static_cast<char>(text[i + 1].toLower().toLatin1());
    }
    return taken;
}

FrmInsegnante::FrmInsegnante(std::unique_ptr<TeacherDesk> desk, Places places, std::string classMemory,
                             QWidget* parent)
    : QWidget(parent),
      desk_(std::move(desk)),
      places_(std::move(places)),
      classMemory_(std::move(classMemory)) {
    setObjectName(QStringLiteral("frmInsegnante"));
    setWindowTitle(QStringLiteral("MELVORA \u2013 Insegnante"));
    askName = [this](const QString& title, const QString& label, const QString& text) {
        return askPupilName(this, title, label, text);
    };
    askYes = [this](const QString& question) {
        // The "&" in front makes the first letter of the choice its Alt letter.
        return askToRemove(this, question, qs("&" + std::string(TeacherDesk::eraseChoice)));
    };
    askFolder = [this] { return askClassFolder(this); };
    desk_->useLaunchers({ss(places_.program), ss(places_.icon), ss(places_.applications),
                         places_.desktop ? std::optional<std::string>(ss(*places_.desktop)) : std::nullopt});
    desk_->useWaitingFolder(record::waitingFolder());
    handBack_ = std::make_unique<HandBack>(this);
    build();
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FrmInsegnante::refreshFromDisk);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FrmInsegnante::refreshFromDisk);
    // Comes last, since it writes to the widgets that build() makes and ends by calling
    // watchTheClass().
    mirror();
}

FrmInsegnante::~FrmInsegnante() {
    // No answer comes back to a window going; a save already on its way to
    // the disk goes on there. A value typed and not yet left, and the saves
    // still queued, are saved now, here, as the window goes: the teacher
    // asked for them. Then the fields, which outlive the desk as they go,
    // may lose the focus without reaching it.
    handBack_->forget();
    // From here startJob() runs a job on the spot instead of queueing it, which is how the value
    // taken below still reaches the disk.
    destroying_ = true;
    // The front job has already been handed to handBack_; running it below as well would do its
    // work twice.
    if (!saves_.empty()) saves_.pop_front();  // the one on its way
    takePendingValue();
    for (const DiskJob& job : saves_) job.here();
    saves_.clear();
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    // A try left open ends with the teacher's window.
    if (trial_ && trial_->state() != QProcess::NotRunning) {
        // Otherwise the end of the process would call trialFinished() in the middle of the
        // waiting, clearing trial_ and showing the window again.
        trial_->disconnect(this);
        // The trial is asked to end and given 2 seconds, then killed and given 1 more, so closing
        // can take about 3 seconds.
        trial_->terminate();
        if (!trial_->waitForFinished(2000)) {
            trial_->kill();
            trial_->waitForFinished(1000);
        }
    }
}

// Makes the widgets and their connections. The texts that depend on the class or the pupil are
// left empty here and filled by mirror().
void FrmInsegnante::build() {
    auto* top = new QVBoxLayout(this);

    auto* classRow = new QHBoxLayout;
    lblClasse_ = new QLabel;
    lblClasse_->setObjectName(QStringLiteral("lblClasse"));
    lblClasse_->setWordWrap(true);
    lblClasse_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdClasse_ = new QPushButton(QStringLiteral("Scegli la &classe..."));
    cmdClasse_->setObjectName(QStringLiteral("cmdClasse"));
    classRow->addWidget(lblClasse_, 1);
    classRow->addWidget(cmdClasse_);
    top->addLayout(classRow);

    auto* middle = new QHBoxLayout;
    auto* pupils = new QVBoxLayout;
    auto* lblAlunni = new QLabel(QStringLiteral("A&lunni"));
    lstAlunni_ = new QListWidget;
    lstAlunni_->setObjectName(QStringLiteral("lstAlunni"));
    lstAlunni_->setAccessibleName(QStringLiteral("Alunni"));
    lblAlunni->setBuddy(lstAlunni_);
    cmdAggiungi_ = new QPushButton(QStringLiteral("A&ggiungi un alunno..."));
    cmdAggiungi_->setObjectName(QStringLiteral("cmdAggiungi"));
    cmdRinomina_ = new QPushButton(QStringLiteral("&Rinomina..."));
    cmdRinomina_->setObjectName(QStringLiteral("cmdRinomina"));
    cmdRimuovi_ = new QPushButton(QStringLiteral("&Togli dalla classe..."));
    cmdRimuovi_->setObjectName(QStringLiteral("cmdRimuovi"));
    pupils->addWidget(lblAlunni);
    pupils->addWidget(lstAlunni_, 1);
    pupils->addWidget(cmdAggiungi_);
    pupils->addWidget(cmdRinomina_);
    pupils->addWidget(cmdRimuovi_);
    middle->addLayout(pupils, 1);

    grpScelte_ = new QGroupBox;
    grpScelte_->setObjectName(QStringLiteral("grpScelte"));
    auto* group = new QVBoxLayout(grpScelte_);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);  // a frame for the rows, not a control
    auto* inner = new QWidget;
    buildRows(inner);
    scroll_->setWidget(inner);
    group->addWidget(scroll_);
    middle->addWidget(grpScelte_, 3);
    top->addLayout(middle, 1);

    lblMessaggio_ = new QLabel;
    lblMessaggio_->setObjectName(QStringLiteral("lblMessaggio"));
    lblMessaggio_->setWordWrap(true);
    // Room for two lines is kept even with no message, so that a short one does not push the rows
    // about when it appears.
    lblMessaggio_->setMinimumHeight(lblMessaggio_->fontMetrics().lineSpacing() * 2);
    top->addWidget(lblMessaggio_);

    auto* bottom = new QHBoxLayout;
    cmdProva_ = new QPushButton(QStringLiteral("&Prova"));
    cmdProva_->setObjectName(QStringLiteral("cmdProva"));
    cmdProva_->setToolTip(QStringLiteral("Apre gli esercizi come li vedr\u00e0 l'alunno, con le sue scelte"));
    cmdIcona_ = new QPushButton(QStringLiteral("Crea l'&icona"));
    cmdIcona_->setObjectName(QStringLiteral("cmdIcona"));
    cmdIcona_->setToolTip(
        QStringLiteral("Mette nel menu e sulla scrivania l'icona che avvia gli esercizi di questo alunno"));
    // The class at a glance, in a window of its own.
    auto* cmdQuadro = new QPushButton(QStringLiteral("&Quadro della classe..."));
    cmdQuadro->setObjectName(QStringLiteral("cmdQuadro"));
    cmdQuadro->setToolTip(
        QStringLiteral("Gli alunni per obiettivi: chi ha raggiunto cosa, e chi \u00e8 da aiutare"));
    connect(cmdQuadro, &QPushButton::clicked, this, [this] {
        // Without a class there is nothing to show. The new window gets its own copies of folder
        // and names, so choosing another class later does not change a glance already open.
        if (desk_->view().classFolder.empty()) return;
        auto* glance = new FrmClasse(desk_->view().classFolder, desk_->view().pupils, this);
        glance->reopen = [this](const std::string& pupil, int denominator) {
            return reopenFor(pupil, denominator);
        };
        glance->show();
    });
    cmdChiudi_ = new QPushButton(QStringLiteral("C&hiudi"));
    cmdChiudi_->setObjectName(QStringLiteral("cmdChiudi"));
    bottom->addWidget(cmdProva_);
    bottom->addWidget(cmdIcona_);
    bottom->addWidget(cmdQuadro);
    bottom->addStretch(1);
    bottom->addWidget(cmdChiudi_);
    top->addLayout(bottom);

    connect(cmdClasse_, &QPushButton::clicked, this, &FrmInsegnante::chooseClass);
    connect(lstAlunni_, &QListWidget::currentRowChanged, this, [this](int row) {
        // mirror() sets the current row itself, and clearing the list gives -1; neither is a
        // choice of the teacher's.
        if (mirroring_ || row < 0) return;
        desk_->selectPupil(static_cast<std::size_t>(row));
        mirror();
    });
    // A click on a row only marked as current chooses it too.
    connect(lstAlunni_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = lstAlunni_->selectedItems();
        if (mirroring_ || chosen.size() != 1) return;
        desk_->selectPupil(static_cast<std::size_t>(lstAlunni_->row(chosen.front())));
        mirror();
    });
    lstAlunni_->installEventFilter(this);
    connect(cmdAggiungi_, &QPushButton::clicked, this, &FrmInsegnante::addPupil);
    connect(cmdRinomina_, &QPushButton::clicked, this, &FrmInsegnante::renamePupil);
    connect(cmdRimuovi_, &QPushButton::clicked, this, &FrmInsegnante::removePupil);
    connect(cmdProva_, &QPushButton::clicked, this, &FrmInsegnante::tryIt);
    connect(cmdIcona_, &QPushButton::clicked, this, &FrmInsegnante::makeLaunchers);
    connect(cmdChiudi_, &QPushButton::clicked, this, &QWidget::close);
}

// Saves in the pupil's profile that the teacher opened a denominator again today.
bool FrmInsegnante::reopenFor(const std::string& pupil, int denominator) {
    // The desk's rows belong to the selected pupil, so the pupil is selected first, and stays
    // selected in this window afterwards. The answer is false when the name is no longer in the
    // class or no row has the key.
    const auto& pupils = desk_->view().pupils;
    const auto at = std::find(pupils.begin(), pupils.end(), pupil);
    if (at == pupils.end()) return false;
    desk_->selectPupil(static_cast<std::size_t>(at - pupils.begin()));
    const auto& rows = desk_->view().rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].key != settings::reopenedKey) continue;
        const std::string day = record::italianDay(record::isoTimeNow().substr(0, 10));
        const std::string entry = std::to_string(denominator) + ":" + day;
        // "no" stands for an empty list. The first entry, say "5:" and the day, replaces it; a
        // later one is added after a comma. The desk is called directly, not through saves_,
        // because the glance window needs the outcome at once.
        const bool ok = desk_->setValue(i, rows[i].value == "no" ? entry : rows[i].value + "," + entry);
        mirror();
        return ok;
    }
    return false;
}

void FrmInsegnante::buildRows(QWidget* into) {
    auto* grid = new QGridLayout(into);
    grid->setColumnStretch(1, 1);
    for (std::size_t i = 0; i < TeacherDesk::rowCount(); ++i) {
        RowWidgets r{};
        const int line = static_cast<int>(i) * 3;
        r.label = new QLabel;
        // Both editors are made for each row, and mirror() shows the one that fits.
        r.yesNo = new QComboBox;
        r.yesNo->addItems({QStringLiteral("s\u00ec"), QStringLiteral("no")});
        r.text = new QLineEdit;
        r.origin = new QLabel;
        r.clear = new QPushButton(QStringLiteral("Come per tutti"));
        r.explanation = new QLabel;
        r.explanation->setWordWrap(true);
        r.problem = new QLabel;
        r.problem->setWordWrap(true);
        r.problem->setStyleSheet(QStringLiteral("color: #A00000;"));
        auto* value = new QHBoxLayout;
        value->addWidget(r.yesNo);
        value->addWidget(r.text, 1);
        grid->addWidget(r.label, line, 0);
        grid->addLayout(value, line, 1);
        grid->addWidget(r.origin, line, 2);
        grid->addWidget(r.clear, line, 3);
        grid->addWidget(r.explanation, line + 1, 1, 1, 3);
        grid->addWidget(r.problem, line + 2, 1, 1, 3);
        // activated comes only from the user's choice, not from the index that mirror() sets.
        connect(r.yesNo, &QComboBox::activated, this, [this, i] { takeRowValue(i); });
        // Comes with Enter as well as when the field loses the focus.
        connect(r.text, &QLineEdit::editingFinished, this, [this, i] { takeRowValue(i); });
        connect(r.clear, &QPushButton::clicked, this, [this, i] { startSave(desk_->clearingToSave(i)); });
        rows_.push_back(r);
    }
    // The empty line after the last row takes up the spare height, which keeps the rows together
    // at the top.
    grid->setRowStretch(static_cast<int>(rows_.size()) * 3, 1);
}

void FrmInsegnante::takeRowValue(std::size_t row) {
    // The view can hold fewer rows than there are widgets, so the index is tested first. Further
    // down the field is marked as unmodified, which lets mirror() write to it again even while it
    // has the focus.
    if (mirroring_ || row >= desk_->view().rows.size()) return;
    const DeskRow& shown = desk_->view().rows[row];
    const RowWidgets& r = rows_[row];
    const std::string text = ss(shown.yesNo ? r.yesNo->currentText() : r.text->text());
    // Leaving a field untouched changes nothing; a value not taken or not
    // saved is tried again.
    r.text->setModified(false);
    if (shown.problem.empty() && text == shown.value) return;
    startSave(desk_->valueToSave(row, text));
}

namespace {

// A job of the disk's work `onDisk` on `change`, its answer taken by `take`.
template <class Change, class Answer>
DiskJob jobOf(std::string what, Change change, std::function<Answer(const Change&)> onDisk,
              std::function<bool(const Change&, const Answer&)> take) {
    // The job holds its own copy of the change, so what the teacher does while it waits can't
    // alter it. The text in `what` names it to the teacher if the window closes before the answer.
    DiskJob job;
    job.what = std::move(what);
    // The disk's part uses only its copies; the desk is reached in the answer alone. done() gets
    // what take() returned, and false means that the change was not taken.
    job.away = [=](HandBack& handBack, std::function<void(bool)> done) {
        handBack.run([onDisk, change] { return onDisk(change); },
                     [take, change, done](Answer answer) { done(take(change, answer)); });
    };
    // The same two steps in the caller's own time, for a window being destroyed. Nobody waits for
    // the result, so it is dropped.
    job.here = [=] { take(change, onDisk(change)); };
    return job;
}

}  // namespace

void FrmInsegnante::startSave(std::optional<DeskSave> change) {
    // With nothing to send, the window is still mirrored, to show what the desk now says of the
    // value.
    if (!change) {
        mirror();
        return;
    }
    // Put together before the change is moved away in the call below; the other handlers that
    // start a job do the same.
    const std::string what = change->key + " di " + change->pupil;
    startJob(jobOf<DeskSave, DeskSaveAnswer>(
        what, std::move(*change), saveOnDisk,
        [this](const DeskSave& c, const DeskSaveAnswer& a) { return desk_->saved(c, a); }));
}

void FrmInsegnante::startJob(DiskJob job) {
    if (destroying_) {
        job.here();
        return;
    }
    saves_.push_back(std::move(job));
    // A job stays at the front of saves_ until its answer comes. A size of 1 after adding thus
    // means that nothing was on its way; with 2 or more, the answer to the front job starts the
    // next. Jobs therefore run in the order they were asked for.
    if (saves_.size() == 1) saveNext();
    mirror();
}

void FrmInsegnante::saveNext() {
    // With the queue empty, what waited for it can happen: the close the teacher asked for, and a
    // new reading of the class if readAgain_ is set.
    if (saves_.empty()) {
        if (closeWhenSaved_) close();
        if (readAgain_) readTheClass();
        return;
    }
    saves_.front().away(*handBack_, [this](bool taken) {
        saves_.pop_front();
        // A change the disk did not take keeps the window open, with why.
        if (!taken) closeWhenSaved_ = false;
        mirror();
        // mirror() has just put the desk's message in the label, so the notice about waiting is
        // written again while jobs remain.
        if (closeWhenSaved_ && !saves_.empty()) lblMessaggio_->setText(closingWaits());
        saveNext();
    });
}

void FrmInsegnante::mirror() {
    mirroring_ = true;
    const DeskView& v = desk_->view();
    lblClasse_->setText(v.classFolder.empty() ? qs(std::string(TeacherDesk::noClassText))
                                              : QStringLiteral("Classe: ") + qs(v.classFolder));
    cmdClasse_->setText(v.classFolder.empty() ? QStringLiteral("Scegli la &classe...")
                                              : QStringLiteral("Cambia &classe..."));
    QStringList names;
    for (const std::string& p : v.pupils) names << qs(p);
    QStringList now;
    for (int i = 0; i < lstAlunni_->count(); ++i) now << lstAlunni_->item(i)->text();
    // Refilled only when the names differ, so that an unchanged list keeps its items and its
    // place.
    if (now != names) {
        lstAlunni_->clear();
        lstAlunni_->addItems(names);
    }
    lstAlunni_->setCurrentRow(v.selected ? static_cast<int>(*v.selected) : -1);
    lstAlunni_->setEnabled(v.canEditPupils);
    cmdAggiungi_->setEnabled(v.canEditPupils);
    cmdRinomina_->setEnabled(v.selected.has_value());
    cmdRimuovi_->setEnabled(v.selected.has_value());

    grpScelte_->setTitle(v.selected ? qs(v.heading) : QStringLiteral("Le scelte dell'alunno"));
    scroll_->setVisible(v.selected.has_value());
    std::vector<std::string> labels;
    for (const DeskRow& row : v.rows) labels.push_back(row.label);
    // The letters of the window's own controls are passed in as taken. The result is read by the
    // same index as the labels.
    const auto keys = accessKeys(labels, ownAccessKeys());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const RowWidgets& r = rows_[i];
        // With fewer rows in the view than widgets, the rest keep their old contents; the scroll
        // area that holds them is hidden while no pupil is selected.
        if (i >= v.rows.size()) continue;
        const DeskRow& row = v.rows[i];
        const QString name = qs(row.label);
        r.label->setText(withAccessKey(row.label, keys[i]));
        // The buddy follows the visible editor, so that the Alt letter does not lead to the hidden
        // one.
        r.label->setBuddy(row.yesNo ? static_cast<QWidget*>(r.yesNo) : r.text);
        r.yesNo->setVisible(row.yesNo);
        r.text->setVisible(!row.yesNo);
        // After a problem the teacher's own text stays in the field to be corrected, not the value
        // still in force.
        const QString value = qs(row.problem.empty() ? row.value : row.typed);
        // Index 0 is "sì" and 1 is "no", in the order buildRows() added them. A text field that
        // already matches is not set again, since setText() would send the cursor to the end.
        if (row.yesNo)
            r.yesNo->setCurrentIndex(value == QStringLiteral("no") ? 1 : 0);
        else if (r.text->text() != value && !(r.text->hasFocus() && r.text->isModified()))
            r.text->setText(value);  // a value being typed is the teacher's until the field is left
        r.text->setPlaceholderText(qs(row.accepts));
        for (QWidget* editor : {static_cast<QWidget*>(r.yesNo), static_cast<QWidget*>(r.text)}) {
            editor->setAccessibleName(name);
            editor->setAccessibleDescription(
                qs(row.explanation + " Valori: " + row.accepts + ". Valore " + row.origin + "."));
            editor->setToolTip(qs(row.accepts));
        }
        r.origin->setText(qs(row.origin));
        r.origin->setToolTip(qs(row.originPath));
        r.clear->setEnabled(row.inProfile);
        r.clear->setAccessibleName(QStringLiteral("Come per tutti: ") + name);
        r.clear->setToolTip(QStringLiteral(
            "Toglie la scelta dal profilo dell'alunno: vale quella di tutti gli alunni di questo computer"));
        r.explanation->setText(qs(row.explanation + "\nValori: " + row.accepts + "."));
        r.problem->setText(qs(row.problem));
        r.problem->setVisible(!row.problem.empty());
    }
    const QString message = qs(v.message);
    // mirror() runs after nearly every action; without this test a screen reader would hear the
    // same message each time.
    if (lblMessaggio_->text() != message) {
        lblMessaggio_->setText(message);
        QAccessibleEvent changed(lblMessaggio_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    lblMessaggio_->setStyleSheet(v.messageIsProblem ? QStringLiteral("color: #A00000;") : QString());
    cmdProva_->setEnabled(v.canTry);
    cmdIcona_->setEnabled(v.selected.has_value());
    watchTheClass();
    mirroring_ = false;
}

void FrmInsegnante::fitTheScreen() {
    const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!on) return;
    const QRect room = on->availableGeometry();
    // The window manager's frame is known once the window is shown; until
    // then, room for a usual title bar and border.
    QSize frame(16, 48);
    if (isVisible()) frame = frameGeometry().size() - geometry().size();
    // On a free area of 1024 by 600, before the window is shown, the size is 900 by 552: the
    // height is 600 less 48 for the frame. The window never goes below its minimum size hint, even
    // if the screen is smaller.
    const QSize fits =
        QSize(std::min(900, room.width() - frame.width()), std::min(640, room.height() - frame.height()))
            .expandedTo(minimumSizeHint());
    resize(fits);
    const QSize whole = fits + frame;
    // In that example the whole is 916 by 600, placed 54 pixels from the left and 0 from the top.
    // When the window is larger than the area, the offset stays at 0, so the title bar is not
    // pushed off the top.
    move(room.left() + std::max(0, (room.width() - whole.width()) / 2),
         room.top() + std::max(0, (room.height() - whole.height()) / 2));
}

void FrmInsegnante::present() {
    // Only a hidden window is placed; one already open, as after a trial, keeps the size and
    // position the teacher gave it.
    if (!isVisible()) fitTheScreen();
    show();
    raise();
    activateWindow();
}

// The choice between yes and no needs no such care, since it is taken the moment it is made.
void FrmInsegnante::takePendingValue() {
    // A value typed and not yet left (an Alt letter presses a button without
    // moving the focus) is taken before anything else happens.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].text->hasFocus()) takeRowValue(i);
}

void FrmInsegnante::closeEvent(QCloseEvent* event) {
    // Must come before the queue is tested, because it may itself add a job that the close has to
    // wait for.
    takePendingValue();
    // A save on its way keeps the window until the disk answers, and the
    // window then closes by itself; asked to close again meanwhile, it
    // closes, and says on the terminal which values the disk has not
    // confirmed (their saves go on while the program runs).
    if (!saves_.empty() && !closeWhenSaved_) {
        closeWhenSaved_ = true;
        event->ignore();
        lblMessaggio_->setText(closingWaits());
        return;
    }
    // Closing only hides this window unless it is set to be deleted; a mark left on would close it
    // again after the first save once it is back on the screen.
    closeWhenSaved_ = false;
    for (const DiskJob& job : saves_)
        std::fprintf(stderr,
                     "melvora: non so se \u00e8 salvato (%s): la cartella della classe non ha risposto.\n",
                     job.what.c_str());
    QWidget::closeEvent(event);
}

QString FrmInsegnante::closingWaits() {
    return QStringLiteral(
        "Salvataggio in corso: la finestra si chiude appena la cartella della classe "
        "risponde. Chiudi di nuovo per non aspettare.");
}

void FrmInsegnante::afterDialog() {
    takeKeysBack(this);
    mirror();
}

void FrmInsegnante::chooseClass() {
    takePendingValue();
    const QString folder = askFolder();
    std::string problem;
    // Each step needs the one before: a folder was given, the desk took it, and there is a place
    // to remember it. What is kept is the folder as the desk holds it, not the text from the
    // dialog.
    if (!folder.isEmpty() && desk_->chooseClass(ss(folder)) && !classMemory_.empty() &&
        !lastclass::keep(classMemory_, desk_->view().classFolder, problem))
        std::fprintf(stderr, "melvora: %s\n", problem.c_str());  // chosen all the same, only not kept
    afterDialog();
}

void FrmInsegnante::addPupil() {
    takePendingValue();
    const QString name = askName(QStringLiteral("Aggiungere un alunno"),
                                 QStringLiteral("Nome e cognome dell'alunno:"), QString());
    // An empty name means that nothing is added. The desk may also turn a name down by giving no
    // pupil; either way afterDialog() mirrors what it has to say.
    std::optional<DeskAdd> pupil = name.isEmpty() ? std::nullopt : desk_->pupilToAdd(ss(name));
    if (pupil) {
        const std::string what = "il profilo di " + pupil->pupil;
        startJob(jobOf<DeskAdd, DeskAddAnswer>(
            what, std::move(*pupil), addOnDisk,
            [this](const DeskAdd& p, const DeskAddAnswer& a) { return desk_->added(p, a); }));
    }
    afterDialog();
}

void FrmInsegnante::renamePupil() {
    takePendingValue();
    const DeskView& v = desk_->view();
    if (!v.selected) return;
    const QString name = askName(QStringLiteral("Rinominare un alunno"),
                                 QStringLiteral("Il nuovo nome dell'alunno:"), qs(v.pupils[*v.selected]));
    std::optional<DeskRename> change = name.isEmpty() ? std::nullopt : desk_->pupilToRename(ss(name));
    if (change) {
        const std::string what = "il nome nuovo di " + change->from;
        startJob(jobOf<DeskRename, DeskRenameAnswer>(
            what, std::move(*change), renameOnDisk,
            [this](const DeskRename& c, const DeskRenameAnswer& a) { return desk_->renamed(c, a); }));
    }
    afterDialog();
}

void FrmInsegnante::removePupil() {
    takePendingValue();
    if (!desk_->view().selected) return;
    // Taking the pupil out and erasing the answers are separate choices, and the second counts
    // only when the first is yes.
    const RemovalAnswer answer = askYes(qs(desk_->removalQuestion()));
    std::optional<DeskRemove> pupil =
        answer.remove ? desk_->pupilToRemove(answer.eraseAnswers) : std::nullopt;
    if (pupil) {
        const std::string what =
            (pupil->erase ? "la cancellazione di " : "il profilo tolto di ") + pupil->pupil;
        startJob(jobOf<DeskRemove, DeskRemoveAnswer>(
            what, std::move(*pupil), removeOnDisk,
            [this](const DeskRemove& p, const DeskRemoveAnswer& a) { return desk_->removed(p, a); }));
    }
    afterDialog();
}

void FrmInsegnante::tryIt() {
    takePendingValue();
    // A trial_ that is set means a trial is still open, and a second is not started beside it.
    if (!desk_->view().canTry || trial_) return;
    QStringList arguments;
    for (const std::string& a : desk_->trialArguments()) arguments << qs(a);
    auto* p = new QProcess(this);
    trial_ = p;
    // What the trial prints goes to this program's own terminal.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(p, &QProcess::finished, this, &FrmInsegnante::trialFinished);
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError error) {
        // A process that never started gives no finished signal, so it is dealt with here. A crash
        // gives both signals and is left to trialFinished(); taking it here too would end the
        // trial twice.
        if (error != QProcess::FailedToStart) return;
        desk_->trialEnded(ss(p->errorString()));
        // Deleted later, because the process is still in the middle of sending this very signal.
        p->deleteLater();
        trial_ = nullptr;
        mirror();
    });
    p->start(places_.program, arguments);
    // A failure may already have been handled inside start(), which leaves trial_ null. Hence the
    // question goes to p, still alive until the event loop runs, and the desk is not told of a
    // start after the end.
    if (p->state() != QProcess::NotRunning) desk_->trialStarted();
    mirror();
}

void FrmInsegnante::trialFinished() {
    if (trial_) trial_->deleteLater();
    trial_ = nullptr;
    desk_->trialEnded({});
    present();
    mirror();
}

void FrmInsegnante::makeLaunchers() {
    takePendingValue();
    const DeskView& v = desk_->view();
    // The file on the desktop is marked only after the desk reports success, and only where there
    // is a desktop folder. Its name is worked out from the selected pupil's.
    if (desk_->makeLaunchers() && places_.desktop && v.selected)
        trustOnTheDesktop(*places_.desktop + QLatin1Char('/') +
                          qs(launcher::fileNameOf(v.pupils[*v.selected])));
    mirror();
}

void FrmInsegnante::trustOnTheDesktop(const QString& path) {
    // A desktop that asks before it starts a launcher (GNOME's) starts one
    // marked trusted at once, so that the pupil's press is enough. Where
    // there is no such mark, nothing changes.
    QProcess gio;
    // The window waits for this: up to 1 second for the start and 2 for the end, then a kill and
    // half a second more. Where the command is missing, the start fails and the function goes on
    // without an error.
    gio.start(QStringLiteral("gio"),
              {QStringLiteral("set"), path, QStringLiteral("metadata::trusted"), QStringLiteral("true")});
    if (gio.waitForStarted(1000) && !gio.waitForFinished(2000)) gio.kill();
    gio.waitForFinished(500);
}

}  // namespace melvora

/*
 * Fills the class table from the class's folder and keeps it up to date. A change on the disk
 * starts a timer; when it runs out, readAgain() has the folder read through handBack_, and
 * showGlance() stores the result in glance_, rebuilds the table, judges the reopen button again
 * and renews the watches. Table and glance_ must change together: table row r is glance_.rows[r],
 * and column c is objective c - 2, after the name and the last day.
 */
#include "app/frmclasse.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace melvora {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A column's heading kept short: "Es. 2, den. 5" for "Esercizio 2, denominatore 5".
QString shortName(const std::string& objective) {
    QString s = qs(objective);
    s.replace(QStringLiteral("Esercizio "), QStringLiteral("Es. "));
    // The comma turns into a line break, so the heading takes two lines: "Es. 2" above "den. 5".
    s.replace(QStringLiteral(", "), QStringLiteral("\n"));
    s.replace(QStringLiteral("denominatore "), QStringLiteral("den. "));
    return s;
}

// A pale tint of the state's colour behind its word, which stays dark and readable.
QColor tintOf(unsigned rgb) {
    // One part colour to three parts white, channel by channel: 0 becomes 191, 100 becomes 216 and
    // 255 stays 255, so no channel falls below 191.
    const QColor c = QColor::fromRgb(rgb);
    return QColor((c.red() + 3 * 255) / 4, (c.green() + 3 * 255) / 4, (c.blue() + 3 * 255) / 4);
}

}  // namespace

FrmClasse::FrmClasse(std::string classFolder, std::vector<std::string> pupils, QWidget* parent)
    : QWidget(parent, Qt::Window), classFolder_(std::move(classFolder)), pupils_(std::move(pupils)) {
    setObjectName(QStringLiteral("frmClasse"));
    setWindowTitle(QStringLiteral("MELVORA \u2013 La classe a colpo d'occhio"));
    // Closing deletes the window, so whoever opened it must not keep or delete the pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QVBoxLayout(this);
    lblRiepilogo_ = new QLabel(QStringLiteral("Leggo il registro della classe\u2026"));
    lblRiepilogo_->setObjectName(QStringLiteral("lblRiepilogo"));
    top->addWidget(lblRiepilogo_);
    tblClasse_ = new QTableWidget;
    tblClasse_->setObjectName(QStringLiteral("tblClasse"));
    tblClasse_->setAccessibleName(QStringLiteral("La classe per obiettivi"));
    tblClasse_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblClasse_->setSelectionBehavior(QAbstractItemView::SelectItems);
    tblClasse_->verticalHeader()->setVisible(false);
    tblClasse_->setWordWrap(true);
    top->addWidget(tblClasse_, 1);
    auto* bottom = new QHBoxLayout;
    cmdRiapri_ = new QPushButton(QStringLiteral("&Riapri l'obiettivo"));
    cmdRiapri_->setObjectName(QStringLiteral("cmdRiapri"));
    cmdRiapri_->setToolTip(
        QStringLiteral("La pratica adattiva propone di nuovo l'obiettivo da aiutare scelto nella tabella"));
    cmdRiapri_->setEnabled(false);
    lblEsito_ = new QLabel;
    lblEsito_->setObjectName(QStringLiteral("lblEsito"));
    lblEsito_->setWordWrap(true);
    auto* cmdChiudi = new QPushButton(QStringLiteral("C&hiudi"));
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    bottom->addWidget(cmdRiapri_);
    bottom->addWidget(lblEsito_, 1);
    bottom->addWidget(cmdChiudi);
    top->addLayout(bottom);
    connect(tblClasse_, &QTableWidget::currentCellChanged, this, &FrmClasse::currentChanged);
    connect(cmdRiapri_, &QPushButton::clicked, this, &FrmClasse::reopenCurrent);
    connect(cmdChiudi, &QPushButton::clicked, this, &QWidget::close);
    settle_.setSingleShot(true);
    settle_.setInterval(400);  // a burst of lines written is read once
    connect(&settle_, &QTimer::timeout, this, &FrmClasse::readAgain);
    // Starting a running timer begins its 400 ms again: notices at 0, 300 and 600 ms give one
    // reading, at 1000 ms.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    resize(1100, 620);
    readAgain();
}

// Keeps to one reading at a time. Requests that come meanwhile, however many, leave one mark, and
// a single further reading follows to pick up what the running one may have missed.
void FrmClasse::readAgain() {
    if (reading_) {
        readPending_ = true;
        return;
    }
    reading_ = true;
    // The work gets copies, so that it touches no member of the window while it runs.
    const std::string folder = classFolder_;
    const std::vector<std::string> pupils = pupils_;
    handBack_.run(
        [folder, pupils] {
            std::vector<std::string> problems;
            return readClassGlance(folder, pupils, problems);
        },
        [this](ClassGlance glance) {
            // Cleared before the call below, which would otherwise only mark itself as pending
            // again.
            reading_ = false;
            showGlance(glance);
            if (readPending_) {
                readPending_ = false;
                readAgain();
            }
        });
}

// The cell in focus, if it is an objective of exercise 2 the pupil needs help with.
void FrmClasse::currentChanged() {
    // Column 4 is objective 2; the name and the last day give -2 and -1, which the test on c
    // refuses. The row is -1 when no cell is current. Each pupil's cells must stand in the order
    // of allObjectives(), since one index serves both.
    const int r = tblClasse_->currentRow(), c = tblClasse_->currentColumn() - 2;
    const auto objectives = record::allObjectives();
    const bool helpable =
        r >= 0 && static_cast<std::size_t>(r) < glance_.rows.size() && c >= 0 &&
        static_cast<std::size_t>(c) < objectives.size() &&
        objectives[static_cast<std::size_t>(c)].exercise == 2 &&
        glance_.rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)].state ==
            record::ObjectiveState::NeedsHelp;
    // With no reopen function assigned the button stays off, even on a cell that qualifies.
    cmdRiapri_->setEnabled(helpable && reopen);
}

void FrmClasse::reopenCurrent() {
    const int r = tblClasse_->currentRow(), c = tblClasse_->currentColumn() - 2;
    // The enabled button stands for the checks made in currentChanged(); the indices below are
    // used without testing them again.
    if (!cmdRiapri_->isEnabled() || !reopen) return;
    const std::string& pupil = glance_.rows[static_cast<std::size_t>(r)].pupil;
    const record::Objective o = record::allObjectives()[static_cast<std::size_t>(c)];
    const bool saved = reopen(pupil, o.which);
    lblEsito_->setText(saved ? qs(record::objectiveName(o) + " riaperto per " + pupil +
                                  ": la pratica adattiva lo propone di nuovo.")
                             : qs("Non sono riuscito a salvare il profilo di " + pupil + "."));
    // The focus stays elsewhere, so a screen reader has to be told that the label has new words.
    QAccessibleEvent told(lblEsito_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&told);
}

// Run after each reading, because files may have appeared since, and because the watcher drops a
// file that is removed or renamed. Paths still watched are not added twice.
void FrmClasse::watchFiles() {
    if (!watcher_.directories().contains(qs(classFolder_))) watcher_.addPath(qs(classFolder_));
    std::vector<std::string> problems;
    QStringList files;
    for (const std::string& f : record::recordFiles(classFolder_, problems)) files << qs(f);
    for (const QString& f : files)
        if (!watcher_.files().contains(f)) watcher_.addPath(f);
}

void FrmClasse::showGlance(const ClassGlance& glance) {
    // Stored before the table is touched: changing the rows can move the current cell, and
    // currentChanged() then looks into glance_.
    glance_ = glance;
    read_ = true;
    lblRiepilogo_->setText(qs(glance.summary) +
                           QStringLiteral(": prima gli alunni con un obiettivo da aiutare."));
    const int fixed = 2;
    // clear() drops items and headings but keeps the table's size, so both counts are set anew: 3
    // objectives make 5 columns.
    tblClasse_->clear();
    tblClasse_->setColumnCount(fixed + static_cast<int>(glance.objectives.size()));
    tblClasse_->setRowCount(static_cast<int>(glance.rows.size()));
    QStringList headings = {QStringLiteral("Alunno"), QStringLiteral("Ultimo giorno")};
    for (const std::string& o : glance.objectives) headings << shortName(o);
    tblClasse_->setHorizontalHeaderLabels(headings);
    // The heading items exist only once the labels are set above; each tooltip gives the name in
    // full.
    for (std::size_t c = 0; c < glance.objectives.size(); ++c)
        tblClasse_->horizontalHeaderItem(fixed + static_cast<int>(c))->setToolTip(qs(glance.objectives[c]));
    for (std::size_t r = 0; r < glance.rows.size(); ++r) {
        const ClassRow& row = glance.rows[r];
        const int at = static_cast<int>(r);
        auto* name = new QTableWidgetItem(qs(row.pupil));
        // The bold type below can't be heard, so the spoken text says the same in words.
        name->setData(Qt::AccessibleTextRole,
                      qs(row.pupil + (row.needsHelp ? ", ha un obiettivo da aiutare" : "")));
        if (row.needsHelp) {
            QFont bold = name->font();
            bold.setBold(true);
            name->setFont(bold);
        }
        tblClasse_->setItem(at, 0, name);
        auto* last = new QTableWidgetItem(qs(row.lastDay));
        last->setData(Qt::AccessibleTextRole, qs(row.pupil + ", ultimo giorno di pratica: " + row.lastDay));
        tblClasse_->setItem(at, 1, last);
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const ClassCell& cell = row.cells[c];
            auto* item = new QTableWidgetItem(qs(cell.text));
            item->setBackground(tintOf(cell.colour));
            item->setForeground(QColor(0x21, 0x21, 0x21));
            item->setData(Qt::AccessibleTextRole, qs(cell.spokenName));
            item->setToolTip(qs(cell.spokenName));
            tblClasse_->setItem(at, fixed + static_cast<int>(c), item);
        }
    }
    // The states' words wrap in narrow columns, so that every objective
    // stands on the screen at once.
    tblClasse_->resizeColumnToContents(0);
    tblClasse_->resizeColumnToContents(1);
    const int narrow = tblClasse_->fontMetrics().horizontalAdvance(QStringLiteral("non ancora__")) + 8;
    for (int c = fixed; c < tblClasse_->columnCount(); ++c) tblClasse_->setColumnWidth(c, narrow);
    // Comes after the widths, since the wrapped words decide how tall a row must be.
    tblClasse_->resizeRowsToContents();
    // The current cell may have stayed put while its state changed, and no signal tells of that.
    currentChanged();
    watchFiles();
    emit wasRead();
}

}  // namespace melvora

#pragma once
#include <QPointer>
#include <QProcess>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "app/qtlauncherplaces.h"
#include "app/qtteacherquestions.h"
#include "app/teacherdesk.h"
#include "platform/handback.h"

class QComboBox;
class QFileSystemWatcher;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace melvora {

// The teacher's window: the class, its pupils, and the chosen pupil's
// choices, each saved as it is changed; "Prova" starts the program as the
// pupil meets it and comes back here when it is closed, "Crea l'icona" puts
// the pupil's own launcher in the menu and on the desktop. Standard widgets
// throughout, with mnemonics and names for a screen reader: the teacher
// works it by mouse, keyboard or screen reader. It mirrors a TeacherDesk.
// A change the window asked of the disk: made on a thread of its own, its
// answer handed back (true when the disk took it), or made here and now
// when the window goes.
struct DiskJob {
    std::string what;  // for the terminal, when the window closes first
    std::function<void(HandBack&, std::function<void(bool)>)> away;
    std::function<void()> here;
};

class FrmInsegnante final : public QWidget {
    Q_OBJECT
public:
    using Places = LauncherPlaces;

    // `classMemory`: the file that keeps the class chosen here for the next
    // time (lastclass.h); empty, none is kept.
    FrmInsegnante(std::unique_ptr<TeacherDesk> desk, Places places, std::string classMemory = {},
                  QWidget* parent = nullptr);
    ~FrmInsegnante() override;

    const TeacherDesk& desk() const { return *desk_; }
    // Shows the window with the keys: with no window manager, nobody else gives them.
    void present();
    void mirror();

    // The teacher's questions, asked by default with the usual boxes; a test
    // may answer them itself.
    std::function<QString(const QString& title, const QString& label, const QString& text)> askName;
    std::function<RemovalAnswer(const QString& question)> askYes;
    std::function<QString()> askFolder;

    // The disk's part of a save and of a reading of the class, each done on
    // a thread of its own so that a class folder that stops answering never
    // holds the window; a test may put a stalled disk in their place.
    std::function<DeskSaveAnswer(const DeskSave&)> saveOnDisk = &TeacherDesk::save;
    std::function<ClassReading(const std::string&, const std::optional<std::string>&)> readOnDisk =
        &TeacherDesk::readClass;
    std::function<DeskAddAnswer(const DeskAdd&)> addOnDisk = &TeacherDesk::add;
    std::function<DeskRemoveAnswer(const DeskRemove&)> removeOnDisk = &TeacherDesk::remove;
    std::function<DeskRenameAnswer(const DeskRename&)> renameOnDisk = &TeacherDesk::rename;
    // A save asked and not yet answered by the disk.
    bool saving() const { return !saves_.empty(); }

    // The try's process, while it runs.
    QProcess* trial() const { return trial_.data(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Coming back to the window, the teacher sees the class as it is now.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowWidgets {
        QLabel* label;
        QComboBox* yesNo;  // for a yes or no
        QLineEdit* text;   // for any other value
        QLabel* origin;
        QPushButton* clear;
        QLabel* explanation;
        QLabel* problem;
    };
    void build();
    void buildRows(QWidget* into);
    void takeRowValue(std::size_t row);
    void chooseClass();
    void addPupil();
    void renamePupil();
    void removePupil();
    void tryIt();
    void makeLaunchers();
    void trialFinished();
    static void trustOnTheDesktop(const QString& path);
    void afterDialog();
    void takePendingValue();
    std::string ownAccessKeys() const;
    bool reopenFor(const std::string& pupil, int denominator);
    void refreshFromDisk();
    // At most 900×640, within the screen it opens on and centred there.
    void fitTheScreen();
    void watchTheClass();
    // Queues a save (none: the value was refused, and the view says so),
    // each made after the one before has its answer.
    void startSave(std::optional<DeskSave> change);
    void startJob(DiskJob job);
    void saveNext();
    void readTheClass();
    static QString closingWaits();

    std::unique_ptr<TeacherDesk> desk_;
    Places places_;
    std::string classMemory_;
    bool mirroring_ = false;
    QLabel* lblClasse_ = nullptr;
    QPushButton* cmdClasse_ = nullptr;
    QListWidget* lstAlunni_ = nullptr;
    QPushButton* cmdAggiungi_ = nullptr;
    QPushButton* cmdRinomina_ = nullptr;
    QPushButton* cmdRimuovi_ = nullptr;
    QGroupBox* grpScelte_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::vector<RowWidgets> rows_;
    QLabel* lblMessaggio_ = nullptr;
    QPushButton* cmdProva_ = nullptr;
    QPushButton* cmdIcona_ = nullptr;
    QPushButton* cmdChiudi_ = nullptr;
    QPointer<QProcess> trial_;
    // The class's folder of profiles, where another teacher's change shows
    // at once on a local disk (a share may tell nothing: the window also
    // looks again when it is activated).
    QFileSystemWatcher* watcher_ = nullptr;
    // The saves asked, the first one on its way to the disk.
    std::deque<DiskJob> saves_;
    bool reading_ = false;
    bool readAgain_ = false;
    bool closeWhenSaved_ = false;
    bool destroying_ = false;
    std::unique_ptr<HandBack> handBack_;
};

}  // namespace melvora

#pragma once
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/classview.h"
#include "platform/handback.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace melvora {

// The class at a glance: a table of the pupils (those who need help first)
// by objective, each state by word and colour, named for a screen reader,
// with each pupil's last day of practice. It reads the class folder when it
// opens and again when the record changes, on a thread of its own, so that
// a slow share never holds the window.
class FrmClasse final : public QWidget {
    Q_OBJECT
public:
    FrmClasse(std::string classFolder, std::vector<std::string> pupils, QWidget* parent = nullptr);

    const ClassGlance& glance() const { return glance_; }
    // Whether the table shows a reading of the record (once the first is done).
    bool isRead() const { return read_; }
    void showGlance(const ClassGlance& glance);

    // Opens an objective of exercise 2 again for a pupil who needed help
    // with it (the teacher's window saves it in the pupil's profile); false
    // when it could not be saved.
    std::function<bool(const std::string& pupil, int denominator)> reopen;

signals:
    void wasRead();

private:
    void readAgain();
    void watchFiles();
    void currentChanged();
    void reopenCurrent();

    std::string classFolder_;
    std::vector<std::string> pupils_;
    ClassGlance glance_;
    bool read_ = false;
    bool reading_ = false;
    bool readPending_ = false;
    QLabel* lblRiepilogo_ = nullptr;
    QTableWidget* tblClasse_ = nullptr;
    QPushButton* cmdRiapri_ = nullptr;
    QLabel* lblEsito_ = nullptr;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    HandBack handBack_{this};
};

}  // namespace melvora

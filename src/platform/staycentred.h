#pragma once
#include <QMargins>
#include <QObject>
#include <QTimer>

class QWidget;

namespace melvora {

// Keeps a top-level window centred on its screen: shown there, and put back
// there whenever it is moved, since the pupil cannot move the program's windows.
class StayCentred : public QObject {
    Q_OBJECT
public:
    explicit StayCentred(QWidget* window);
    // Moves the window to the middle of its screen; false if it was there.
    bool centre();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins frameMargins() const;

    QWidget* window_;
    bool centring_ = false;
    QTimer settle_;
    int settleSteps_ = 0;
};

}  // namespace melvora

#pragma once
#include <QObject>
#include <QRect>
#include <QTimer>

class QWidget;

namespace melvora {

// Keeps a top-level window centred on its screen: shown there, and put back
// there whenever it is moved, since the pupil cannot move the program's windows.
class StayCentred : public QObject {
    Q_OBJECT
public:
    explicit StayCentred(QWidget* window);
    void centre();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool centring_ = false;
    QTimer settle_;
    int settleSteps_ = 0;
    QRect lastFrame_;
};

}  // namespace melvora

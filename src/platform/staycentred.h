#pragma once
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <functional>

class QWidget;

namespace melvora {

// Keeps a top-level window centred on its screen: shown there, and put back
// there whenever it is moved, since the pupil cannot move the program's windows.
// A window with a place of its own (a message kept clear of what it is
// about) is kept at that place instead: `place` gives the top-left corner of
// the framed window, from the framed size and the screen's free area.
class StayCentred : public QObject {
    Q_OBJECT
public:
    using Place = std::function<QPoint(QSize framed, QRect screen)>;
    explicit StayCentred(QWidget* window, Place place = {});
    // Moves the window to its place; false if it was there.
    bool centre();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins frameMargins() const;

    QWidget* window_;
    Place place_;
    bool centring_ = false;
    QTimer settle_;
    int settleSteps_ = 0;
};

// Asks for the keys back for `window` once a window in front of it (a
// message, an information window) has closed. Window managers give the focus
// back to the window behind by their own rule, and on a busy machine that
// rule was seen to give it to no window at all: the pupil's switch and keys
// then reached nothing until a click.
void takeKeysBack(QWidget* window);

}  // namespace melvora

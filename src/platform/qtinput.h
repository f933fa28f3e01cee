#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <functional>

#include "screen/inputmodel.h"

class QWidget;

namespace melvora {

// The window system's side of the input model for one window: the window's
// keys, mouse buttons and pointer go to the model first, and what the model
// decides is done here: keys handed to the window as the keyboard would send
// them, keys clicked, the dwell's fill shown on the key. With nothing turned
// on it watches nothing.
class QtInput final : public QObject {
    Q_OBJECT
public:
    // `deliver` hands a key to the window's logic (code, character; a
    // character of -1 is the key-up); without it the key is sent to the
    // window's focused widget as a key event.
    using Deliver = std::function<void(int code, int character)>;
    // `settings` come from the logic (inputSettingsOf), made from the
    // teacher's choices with keyOfSwitchName.
    QtInput(QWidget* window, InputSettings settings, Deliver deliver = {});
    ~QtInput() override;

    // Keys that act again after one more full dwell (exercise 2's "+" and "-").
    void setRepeating(const QVector<QWidget*>& keys);

    const InputModel& model() const { return model_; }

    // The window system's key number of a switch name ("F7", "clic"), or 0.
    static int keyOfSwitchName(const std::string& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputModel::Ms now() const { return clock_.elapsed(); }
    bool keyEvent(QEvent* event);
    bool mouseEvent(QWidget* widget, QEvent* event);
    void refreshTargets();
    void run();  // does what the model decided, then waits for its next time
    void deliver(int code, int character);
    void showFill();

    QPointer<QWidget> window_;
    InputModel model_;
    Deliver deliver_;
    QElapsedTimer clock_;
    QTimer timer_;
    QVector<QPointer<QWidget>> targets_;  // by the model's target id
    QVector<QWidget*> repeating_;
    QHash<int, unsigned long> releasedAt_;  // each key's last release, by the window system's timestamp
    QPointer<QWidget> filling_;
    bool delivering_ = false;
};

}  // namespace melvora

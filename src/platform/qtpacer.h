#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

#include "common/ports.h"

namespace melvora {

// The pace of automatic scanning, on the window's own thread: each step runs
// between two events, followed by `afterStep` (the window's mirror). A step
// never overtakes a press already made: it waits while one is on its way.
class QtPacer final : public QObject, public Pacer {
    Q_OBJECT
public:
    explicit QtPacer(std::function<void()> afterStep, QObject* parent = nullptr);

    void start(int intervalMs, std::function<void()> step) override;
    void stop() override;

private:
    void due();

    QTimer timer_;
    QTimer held_;  // looks again soon while a press is on its way
    std::function<void()> step_;
    std::function<void()> afterStep_;
};

}  // namespace melvora

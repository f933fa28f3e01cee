#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

#include "common/ports.h"

namespace melvora {

// The pace of automatic scanning, on the window's own thread: each step runs
// between two events, followed by `afterStep` (the window's mirror).
class QtPacer final : public QObject, public Pacer {
    Q_OBJECT
public:
    explicit QtPacer(std::function<void()> afterStep, QObject* parent = nullptr);

    void start(int intervalMs, std::function<void()> step) override;
    void stop() override;

private:
    QTimer timer_;
    std::function<void()> step_;
    std::function<void()> afterStep_;
};

}  // namespace melvora

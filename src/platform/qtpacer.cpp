#include "platform/qtpacer.h"

#include "platform/keysontheirway.h"

namespace melvora {

QtPacer::QtPacer(std::function<void()> afterStep, QObject* parent)
    : QObject(parent), afterStep_(std::move(afterStep)) {
    // A precise timer: a coarse one may come up to 5 % early or late, and the
    // pupil waits on every step.
    timer_.setTimerType(Qt::PreciseTimer);
    held_.setSingleShot(true);
    held_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &QtPacer::due);
    connect(&held_, &QTimer::timeout, this, &QtPacer::due);
}

void QtPacer::due() {
    if (KeysOnTheirWay::instance().any()) {
        // The press, once here, starts the pace afresh; should it never
        // come, the step follows when the wait for it ends.
        timer_.stop();
        held_.start();
        return;
    }
    if (!timer_.isActive()) timer_.start();
    const auto step = step_;  // the step may start the pace afresh
    if (step) step();
    if (afterStep_) afterStep_();
}

void QtPacer::start(int intervalMs, std::function<void()> step) {
    step_ = std::move(step);
    held_.stop();
    timer_.start(intervalMs);
}

void QtPacer::stop() {
    held_.stop();
    timer_.stop();
}

}  // namespace melvora

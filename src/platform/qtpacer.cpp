#include "platform/qtpacer.h"

namespace melvora {

QtPacer::QtPacer(std::function<void()> afterStep, QObject* parent)
    : QObject(parent), afterStep_(std::move(afterStep)) {
    // A precise timer: a coarse one may come up to 5 % early or late, and the
    // pupil waits on every step.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        const auto step = step_;  // the step may start the pace afresh
        if (step) step();
        if (afterStep_) afterStep_();
    });
}

void QtPacer::start(int intervalMs, std::function<void()> step) {
    step_ = std::move(step);
    timer_.start(intervalMs);
}

void QtPacer::stop() {
    timer_.stop();
}

}  // namespace melvora

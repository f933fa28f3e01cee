/*
 * Turns whole milliseconds since midnight into seconds: 3,600,500 becomes 3600.5.
 */
#include "platform/qtclock.h"

#include <QTime>

namespace melvora {

float QtClock::timeOfDay() {
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

}  // namespace melvora

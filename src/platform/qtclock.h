#pragma once
#include "common/ports.h"

namespace melvora {

// The local time of day, in seconds since midnight.
class QtClock final : public Clock {
public:
    float timeOfDay() override;
};

}  // namespace melvora

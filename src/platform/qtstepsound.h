#pragma once
#include "common/ports.h"

namespace melvora {

class SoundService;

// The program's StepSound: the sound process makes the tones and plays them
// on a stream of their own (see soundhelper/toneplayer.h), mixed with the
// voice and the exercise's sounds. Each call returns at once: the scan never
// waits for its tick.
class QtStepSound final : public StepSound {
public:
    explicit QtStepSound(SoundService& service) : service_(service) {}

    void tick() override;
    void roundTone() override;

private:
    SoundService& service_;
};

}  // namespace melvora

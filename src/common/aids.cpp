#include "common/aids.h"

namespace melvora {

namespace {
class SilentVoice final : public Voice {
public:
    void say(const std::string&) override {}
};
class SilentSteps final : public StepSound {
public:
    void tick() override {}
    void roundTone() override {}
};
class StillPacer final : public Pacer {
public:
    void start(int, std::function<void()>) override {}
    void stop() override {}
};
}  // namespace

Voice& Aids::silentVoice() {
    // Stateless: one serves every window.
    static SilentVoice voice;
    return voice;
}

StepSound& Aids::silentSteps() {
    static SilentSteps steps;
    return steps;
}

const Aids& Aids::off() {
    // The default arguments leave the record null and the steps silent.
    static const Aids none{{}, silentVoice()};
    return none;
}

Pacer& stillPacer() {
    static StillPacer pacer;
    return pacer;
}

}  // namespace melvora

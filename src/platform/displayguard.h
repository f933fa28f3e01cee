#pragma once
#include <QtGlobal>
#include <string>

namespace melvora {

// Watches the making of the application object. Without a display (or with
// no platform plugin that can open one) Qt gives up with a fatal message and
// aborts, which leaves a core file; instead the program says so in one line
// and ends with status 1. The messages Qt prints while it connects are held
// back until it has connected, then passed on, so that a failed start
// prints that one line only.
class DisplayGuard {
public:
    // `platform` and `display`: what the command line named, if anything,
    // which Qt tries before the environment.
    explicit DisplayGuard(std::string platform = {}, std::string display = {});
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

    // The application object is made: Qt's messages go their usual way again.
    void connected();

private:
    QtMessageHandler previous_;
    bool watching_ = true;
};

}  // namespace melvora

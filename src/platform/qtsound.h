#pragma once
#include <QObject>
#include <string>

#include "common/ports.h"

namespace melvora {

class SoundService;

// The program's Sound: wave files played by the sound service (see
// soundservice.h), which plays them in a process of its own; a file that
// cannot be played (missing, broken, no sound output, a sound server that
// does not answer) rings the desktop's alert instead, from this thread.
class QtSound final : public QObject, public Sound {
    Q_OBJECT

public:
    explicit QtSound(SoundService& service, QObject* parent = nullptr);

    // Starts the sound process ahead of the first sound; returns at once.
    void prepare();

    void playAsync(const std::string& path) override;

private:
    SoundService& service_;
};

}  // namespace melvora

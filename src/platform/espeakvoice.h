#pragma once
#include <QObject>
#include <atomic>
#include <memory>
#include <string>

#include "common/ports.h"

class QThread;

namespace melvora {

class SpeechWorker;

// The program's own voice: espeak-ng's Italian voice, synthesised in the
// program and played through its sound output, with no speech daemon. The
// library, the voice data and the sound output are all taken on a thread of
// their own, so that the window never waits on any of them: the
// user-interface thread only hands phrases over. The library is loaded when
// the voice is first needed, never at start-up; when it, its Italian voice or
// a sound output is missing, the program stays silent and says so once.
class EspeakVoice final : public QObject, public Voice {
    Q_OBJECT
public:
    explicit EspeakVoice(QObject* parent = nullptr);
    ~EspeakVoice() override;

    // Loads the library and opens the sound output ahead of the first phrase.
    void prepare();
    void say(const std::string& words) override;

    // Stops the voice's thread. False when it did not end within the time
    // given (a sound server that hangs): the program must then leave without
    // waiting on it.
    bool shutDown(int withinMs);

private:
    QThread* thread_ = nullptr;
    SpeechWorker* worker_ = nullptr;
    // Every phrase takes the next number; a phrase whose number is no longer
    // the latest has been cut off and stops wherever it is.
    std::shared_ptr<std::atomic<unsigned>> latest_;
    std::shared_ptr<std::atomic<bool>> settled_;  // the library and the output are ready, or known missing
};

}  // namespace melvora

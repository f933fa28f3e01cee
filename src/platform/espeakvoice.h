#pragma once
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "common/ports.h"

class QThread;

namespace melvora {

class SoundService;
class SpeechWorker;

// The program's own voice: espeak-ng's voice of the pupil's language (Italian
// unless told otherwise), synthesised in the
// program on a thread of its own and played by the sound service (see
// soundservice.h), with no speech daemon: the user-interface thread only
// hands phrases over. The library is loaded when the voice is first needed,
// never at start-up; when it or the language's voice is missing, the program
// stays silent and says so once.
class EspeakVoice final : public QObject, public Voice {
    Q_OBJECT
public:
    explicit EspeakVoice(SoundService& service, QObject* parent = nullptr);
    ~EspeakVoice() override;

    // Loads the library and starts the sound process ahead of the first phrase.
    void prepare() override;
    void say(const std::string& words) override;
    // `then` runs once, queued on this thread, when the phrase last given has
    // been heard to its end or cut off by a newer one; at once when nothing is
    // being said or the voice cannot be heard; and never later than the
    // phrase's length and a margin, whatever the sound server does.
    void afterSaying(std::function<void()> then) override;
    // The same, and never later than `lateMs` after the phrase's own length:
    // a sound server that does not answer holds the caller no longer.
    void afterSayingWithin(int lateMs, std::function<void()> then) override;

    // Stops the voice's thread. False when it did not end within the time
    // given: the program must then leave without waiting on it.
    bool shutDown(int withinMs);

    // The espeak-ng voice that reads the pupil's language (common/languages.h),
    // "it" until told; the phrases given after it are read by it.
    void speakIn(const std::string& voiceName);

    // From the voice's thread: phrase `number` will have ended within
    // `withinMs` (0: it has, or will never be heard).
    void phraseEndsWithin(unsigned number, qint64 withinMs);

private:
    void ended(unsigned number);
    void release();
    void startCap();  // the wait's last moment, from what is known of the phrase now

    SoundService& service_;
    QThread* thread_ = nullptr;
    SpeechWorker* worker_ = nullptr;
    bool shut_ = false;
    std::string voiceName_ = "it";
    // Every phrase takes the next number; a phrase whose number is no longer
    // the latest has been cut off and stops wherever it is.
    std::shared_ptr<std::atomic<unsigned>> latest_;
    std::shared_ptr<std::atomic<bool>> starting_;  // the engine is starting, on the voice's thread
    unsigned endedUpTo_ = 0;                       // the latest phrase known to have ended
    QDeadlineTimer endBy_;                         // when the latest phrase is over at the latest
    QDeadlineTimer lengthEndsBy_;                  // when its own length is over, without the margin
    unsigned heardUpTo_ = 0;                       // the latest phrase the server played to its end
    bool unanswered_ = false;  // the server let a wait run out, and has told no end in time since
    int lateMs_ = -1;          // how long the waiting `then_` waits beyond that; -1: the margin
    std::function<void()> then_;
    unsigned waiting_ = 0;  // which afterSaying() `then_` came from
    QTimer cap_;
};

}  // namespace melvora

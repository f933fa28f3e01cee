#include "platform/espeakvoice.h"

#include <espeak-ng/speak_lib.h>

#include <QLibrary>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "common/phraselog.h"
#include "platform/soundservice.h"

namespace melvora {

// Everything of the voice that takes time: on its own thread.
class SpeechWorker final : public QObject {
    Q_OBJECT
public:
    SpeechWorker(std::shared_ptr<std::atomic<unsigned>> latest, std::shared_ptr<std::atomic<bool>> starting,
                 SoundService& service, EspeakVoice& voice)
        : latest_(std::move(latest)), starting_(std::move(starting)), service_(service), voice_(&voice) {}
    ~SpeechWorker() override { close(); }

    void prepare();
    void speak(const std::string& words, unsigned number);
    // The espeak-ng voice of the pupil's language ("it", "cmn-latn-pinyin"):
    // taken at once when the engine runs, else when it starts.
    void useVoice(const std::string& name);
    void close();

private:
    struct Engine {
        decltype(&espeak_Initialize) initialize = nullptr;
        decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
        decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
        decltype(&espeak_GetCurrentVoice) currentVoice = nullptr;
        decltype(&espeak_Synth) synth = nullptr;
        decltype(&espeak_Terminate) terminate = nullptr;
    };

    bool loadEngine();
    bool takeVoice();
    void giveUp(const char* why);
    QByteArray synthesise(const std::string& words, unsigned number);
    static int collect(short* samples, int count, espeak_EVENT* events);
    // Tells the voice, in its own thread, that phrase `number` will end
    // within `withinMs`.
    void tell(unsigned number, qint64 withinMs);

    std::shared_ptr<std::atomic<unsigned>> latest_;
    std::shared_ptr<std::atomic<bool>> starting_;
    SoundService& service_;
    QPointer<EspeakVoice> voice_;
    bool tried_ = false;
    bool ready_ = false;
    QLibrary library_;
    Engine engine_;
    int sampleRate_ = 0;
    std::string voiceName_ = "it";

    // What one synthesis is collecting, for the engine's callback.
    struct Collecting {
        SpeechWorker* worker;
        unsigned number;
        QByteArray pcm;
    };
};

namespace {
// espeak-ng keeps one engine for the whole process and must never be used by
// two threads at once. A voice shut down while its thread is held (by a sound
// server that does not answer) leaves that thread running beside the next
// voice's: each call into the engine takes this lock, and only the worker
// that started the engine last may speak with it or end it.
std::mutex engineLock;
const SpeechWorker* engineOwner = nullptr;

// A phrase is over at the latest this long after its own length: the sound
// process answers within two seconds or is ended, and its phrases with it.
constexpr qint64 endMarginMs = 2500;
// A server that tells a phrase's end no later than this after its length
// answers; one later, or never, is not waited on until it answers again.
constexpr qint64 answerSlackMs = 600;
// Before its length is known, a phrase is given this long per byte of its
// words, and the margin: far longer than espeak-ng takes to say them.
constexpr qint64 guessPerByteMs = 120;

// How long ago a deadline passed; below 0 while it is still ahead.
qint64 msPast(const QDeadlineTimer& deadline) {
    return QDeadlineTimer::current().deadline() - deadline.deadline();
}

// Whether the voice's language list (a priority byte, then the language, for
// each entry) names the language asked for ("it", or "it-..."); espeak-ng
// may give another voice in its place when the one asked for is missing.
bool speaks(const espeak_VOICE* voice, const std::string& wanted) {
    if (!voice || !voice->languages) return false;
    for (const char* entry = voice->languages; *entry != 0;) {
        const char* language = entry + 1;
        if (wanted == language ||
            (std::strncmp(language, wanted.c_str(), wanted.size()) == 0 && language[wanted.size()] == '-'))
            return true;
        entry = language + std::strlen(language) + 1;
    }
    return false;
}
}  // namespace

void SpeechWorker::giveUp(const char* why) {
    std::fprintf(stderr, "melvora: voce non disponibile (%s): il programma continua in silenzio.\n", why);
}

bool SpeechWorker::loadEngine() {
    library_.setFileNameAndVersion(QStringLiteral("espeak-ng"), 1);
    if (!library_.load()) {
        giveUp("manca la libreria espeak-ng");
        return false;
    }
    const auto resolve = [this](auto& function, const char* symbol) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library_.resolve(symbol));
        return function != nullptr;
    };
    if (!resolve(engine_.initialize, "espeak_Initialize") ||
        !resolve(engine_.setSynthCallback, "espeak_SetSynthCallback") ||
        !resolve(engine_.setVoiceByName, "espeak_SetVoiceByName") ||
        !resolve(engine_.currentVoice, "espeak_GetCurrentVoice") || !resolve(engine_.synth, "espeak_Synth") ||
        !resolve(engine_.terminate, "espeak_Terminate")) {
        giveUp("la libreria espeak-ng non \u00e8 quella attesa");
        return false;
    }
    // An engine another voice started is ended first: this voice takes it over.
    if (engineOwner) {
        engine_.terminate();
        engineOwner = nullptr;
    }
    // Without DONT_EXIT the library ends the whole program when its data is missing.
    sampleRate_ = engine_.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (sampleRate_ <= 0) {
        giveUp("mancano i dati di espeak-ng");
        return false;
    }
    engine_.setSynthCallback(&SpeechWorker::collect);
    if (!takeVoice()) {
        engine_.terminate();
        return false;
    }
    // The library starts even when its data cannot be read, and then makes
    // no sound at all: one short word tells.
    if (synthesise("s\u00ec", latest_->load()).isEmpty()) {
        giveUp("espeak-ng non produce suono: mancano i suoi dati");
        engine_.terminate();
        return false;
    }
    return true;
}

bool SpeechWorker::takeVoice() {
    if (engine_.setVoiceByName(voiceName_.c_str()) == EE_OK && speaks(engine_.currentVoice(), voiceName_)) {
        const PhraseLog& log = PhraseLog::instance();
        if (log.on()) log.line("voice speaks %s", voiceName_.c_str());
        return true;
    }
    const std::string why = voiceName_ == "it" ? "espeak-ng non ha la voce italiana"
                                               : "espeak-ng non ha la voce \"" + voiceName_ + "\"";
    giveUp(why.c_str());
    return false;
}

void SpeechWorker::useVoice(const std::string& name) {
    if (name == voiceName_) return;
    voiceName_ = name;
    if (!ready_) return;  // the engine takes it when it starts
    const std::lock_guard<std::mutex> lock(engineLock);
    if (engineOwner == this) ready_ = takeVoice();
}

QByteArray SpeechWorker::synthesise(const std::string& words, unsigned number) {
    Collecting c{this, number, {}};
    engine_.synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &c);
    return c.pcm;
}

void SpeechWorker::prepare() {
    if (tried_) return;
    tried_ = true;
    // espeak-ng's start connects to the sound server itself (through
    // libpcaudio, though it never plays through it): a server that does not
    // answer keeps this thread here until it does.
    {
        const std::lock_guard<std::mutex> lock(engineLock);
        ready_ = loadEngine();
        if (ready_) engineOwner = this;
    }
    starting_->store(false);
}

void SpeechWorker::tell(unsigned number, qint64 withinMs) {
    QMetaObject::invokeMethod(
        voice_.data(),
        [v = voice_, number, withinMs] {
            if (v) v->phraseEndsWithin(number, withinMs);
        },
        Qt::QueuedConnection);
}

int SpeechWorker::collect(short* samples, int count, espeak_EVENT* events) {
    auto* c = static_cast<Collecting*>(events ? events->user_data : nullptr);
    if (!c) return 1;
    if (c->worker->latest_->load() != c->number) return 1;  // cut off by a newer phrase
    if (samples && count > 0)
        c->pcm.append(reinterpret_cast<const char*>(samples), static_cast<qsizetype>(count) * 2);
    return 0;
}

void SpeechWorker::speak(const std::string& words, unsigned number) {
    const PhraseLog& log = PhraseLog::instance();
    if (latest_->load() != number) {  // a newer phrase is already on its way
        if (log.on()) log.line("voice %u cut off before its synthesis", number);
        return;
    }
    prepare();
    QByteArray pcm;
    {
        const std::lock_guard<std::mutex> lock(engineLock);
        if (engineOwner != this) ready_ = false;  // a newer voice took the engine over
        if (ready_) pcm = synthesise(words, number);
    }
    if (!ready_) {
        if (log.on()) log.line("voice %u failed: no voice", number);
        tell(number, 0);
        return;
    }
    if (latest_->load() != number) {
        if (log.on()) log.line("voice %u cut off during its synthesis", number);
        return;
    }
    if (pcm.isEmpty()) {
        if (log.on()) log.line("voice %u failed: no samples", number);
        tell(number, 0);
        return;
    }
    if (log.on())
        log.line("voice %u synthesised %lld ms", number,
                 static_cast<long long>(pcm.size() / 2) * 1000 / sampleRate_);
    tell(number, static_cast<qint64>(pcm.size() / 2) * 1000 / sampleRate_ + endMarginMs);
    service_.speak(number, sampleRate_, pcm);
}

void SpeechWorker::close() {
    if (!ready_) return;
    ready_ = false;
    const std::lock_guard<std::mutex> lock(engineLock);
    if (engineOwner != this) return;
    engine_.terminate();
    engineOwner = nullptr;
}

EspeakVoice::EspeakVoice(SoundService& service, QObject* parent)
    : QObject(parent),
      service_(service),
      latest_(std::make_shared<std::atomic<unsigned>>(0)),
      starting_(std::make_shared<std::atomic<bool>>(false)) {
    cap_.setSingleShot(true);
    connect(&cap_, &QTimer::timeout, this, [this] {
        // The server did not tell the phrase's end in time: until it tells
        // one in time again, nobody waits on it.
        unanswered_ = true;
        ended(latest_->load());
    });
    // Whether the server played the latest phrase, its end told in time: one
    // that answers late, or not at all, is not heard now, and not waited on.
    connect(&service_, &SoundService::heard, this, [this](unsigned number) {
        if (number != latest_->load() || endedUpTo_ >= number) return;
        heardUpTo_ = number;
        unanswered_ = msPast(lengthEndsBy_) > answerSlackMs;
    });
    connect(&service_, &SoundService::said, this, [this](unsigned number) {
        if (number == latest_->load() && endedUpTo_ < number && heardUpTo_ < number) unanswered_ = true;
        ended(number);
    });
}

EspeakVoice::~EspeakVoice() {
    shutDown(1000);
}

void EspeakVoice::prepare() {
    if (thread_ || shut_) return;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("melvora-voice"));
    starting_->store(true);  // from now until the engine has started, or failed to
    worker_ = new SpeechWorker(latest_, starting_, service_, *this);
    worker_->useVoice(voiceName_);
    worker_->moveToThread(thread_);
    thread_->start();
    QMetaObject::invokeMethod(
        worker_, [w = worker_] { w->prepare(); }, Qt::QueuedConnection);
    service_.prepare();
}

void EspeakVoice::speakIn(const std::string& voiceName) {
    voiceName_ = voiceName;
    if (!worker_) return;  // given to the worker as it is made
    QMetaObject::invokeMethod(
        worker_, [w = worker_, voiceName] { w->useVoice(voiceName); }, Qt::QueuedConnection);
}

void EspeakVoice::say(const std::string& words) {
    prepare();
    if (!worker_) return;  // the voice has been shut down
    const unsigned number = latest_->fetch_add(1) + 1;
    if (const PhraseLog& log = PhraseLog::instance(); log.on())
        log.line("voice %u asked: %s", number, words.c_str());
    lengthEndsBy_.setRemainingTime(static_cast<qint64>(words.size()) * guessPerByteMs);
    endBy_.setRemainingTime(static_cast<qint64>(words.size()) * guessPerByteMs + endMarginMs);
    // The phrase someone was waiting for is cut off by this one.
    if (then_) release();
    QMetaObject::invokeMethod(
        worker_, [w = worker_, words, number] { w->speak(words, number); }, Qt::QueuedConnection);
}

void EspeakVoice::afterSaying(std::function<void()> then) {
    afterSayingWithin(-1, std::move(then));
}

void EspeakVoice::afterSayingWithin(int lateMs, std::function<void()> then) {
    ++waiting_;  // a `then` still waiting is replaced
    then_ = std::move(then);
    lateMs_ = lateMs;
    // A server that let the last wait run out is not waited on by a caller
    // that gives a limit: what it is told is not heard now anyway.
    if (endedUpTo_ >= latest_->load() || (lateMs >= 0 && unanswered_)) {
        release();
        return;
    }
    startCap();
}

void EspeakVoice::startCap() {
    qint64 left = endBy_.remainingTime();
    if (lateMs_ >= 0) left = std::min(left, lateMs_ - msPast(lengthEndsBy_));
    cap_.start(static_cast<int>(std::max<qint64>(0, left)));
}

void EspeakVoice::phraseEndsWithin(unsigned number, qint64 withinMs) {
    if (number != latest_->load()) return;
    if (withinMs <= 0) {
        ended(number);
        return;
    }
    endBy_.setRemainingTime(withinMs);
    lengthEndsBy_.setRemainingTime(std::max<qint64>(0, withinMs - endMarginMs));
    if (then_) startCap();
}

void EspeakVoice::ended(unsigned number) {
    // Only the latest phrase counts: an older one was cut off by it.
    if (number != latest_->load() || endedUpTo_ >= number) return;
    if (const PhraseLog& log = PhraseLog::instance(); log.on()) log.line("voice %u ended", number);
    endedUpTo_ = number;
    if (then_) release();
}

// Runs the waiting `then` from the event loop, never from inside the caller;
// a newer afterSaying() in between replaces it, and that one waits afresh.
void EspeakVoice::release() {
    cap_.stop();
    QMetaObject::invokeMethod(
        this,
        [this, which = waiting_] {
            if (which != waiting_ || !then_) return;
            const std::function<void()> then = std::move(then_);
            then_ = nullptr;
            then();
        },
        Qt::QueuedConnection);
}

bool EspeakVoice::shutDown(int withinMs) {
    shut_ = true;
    if (!thread_) return true;
    service_.hush();
    latest_->fetch_add(1);  // whatever is being synthesised stops at its next buffer
    QMetaObject::invokeMethod(
        worker_,
        [w = worker_] {
            w->close();  // the engine ends in the thread it was started in
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    // A start held by the sound server is not waited for: it may never end.
    const bool ended = thread_->wait(starting_->load() ? 0 : withinMs);
    if (ended) {
        delete worker_;
        delete thread_;
    }
    thread_ = nullptr;  // a thread that hangs is left to the program's end
    worker_ = nullptr;
    return ended;
}

}  // namespace melvora

#include "espeakvoice.moc"

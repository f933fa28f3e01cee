#include "platform/espeakvoice.h"

#include <espeak-ng/speak_lib.h>

#include <QLibrary>
#include <QPluginLoader>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/qtsound.h"
#include "platform/soundmodule.h"

namespace melvora {

// Everything of the voice that may take time or block: on its own thread.
class SpeechWorker final : public QObject {
    Q_OBJECT
public:
    SpeechWorker(std::shared_ptr<std::atomic<unsigned>> latest, std::shared_ptr<std::atomic<bool>> settled)
        : latest_(std::move(latest)), settled_(std::move(settled)) {}
    ~SpeechWorker() override { close(); }

    void prepare();
    void speak(const std::string& words, unsigned number);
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
    bool openOutput();
    void giveUp(const char* why);
    QByteArray synthesise(const std::string& words, unsigned number);
    static int collect(short* samples, int count, espeak_EVENT* events);

    std::shared_ptr<std::atomic<unsigned>> latest_;
    std::shared_ptr<std::atomic<bool>> settled_;
    bool tried_ = false;
    bool ready_ = false;
    QLibrary library_;
    Engine engine_;
    int sampleRate_ = 0;
    std::unique_ptr<SamplePlayer> player_;

    // What one synthesis is collecting, for the engine's callback.
    struct Collecting {
        SpeechWorker* worker;
        unsigned number;
        QByteArray pcm;
    };
};

namespace {
// How long the library and the sound output may take to be ready, at most.
constexpr int settleMs = 3000;

// espeak-ng's own names for the voice asked for and the language it must speak.
constexpr const char* italianVoice = "it";
constexpr const char* italianLanguage = "it";

// Whether the voice's language list (a priority byte, then the language, for
// each entry) names Italian.
bool speaksItalian(const espeak_VOICE* voice) {
    if (!voice || !voice->languages) return false;
    for (const char* entry = voice->languages; *entry != 0;) {
        const char* language = entry + 1;
        if (std::strcmp(language, italianLanguage) == 0 || std::strncmp(language, "it-", 3) == 0) return true;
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
    // Without DONT_EXIT the library ends the whole program when its data is missing.
    sampleRate_ = engine_.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (sampleRate_ <= 0) {
        giveUp("mancano i dati di espeak-ng");
        return false;
    }
    engine_.setSynthCallback(&SpeechWorker::collect);
    if (engine_.setVoiceByName(italianVoice) != EE_OK || !speaksItalian(engine_.currentVoice())) {
        giveUp("espeak-ng non ha la voce italiana");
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

QByteArray SpeechWorker::synthesise(const std::string& words, unsigned number) {
    Collecting c{this, number, {}};
    engine_.synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &c);
    return c.pcm;
}

bool SpeechWorker::openOutput() {
    // The program's sound module, loaded here, in the voice's thread: a
    // sound server that hangs can keep this thread, never the window.
    QPluginLoader loader(soundModulePath());
    auto* module = qobject_cast<SoundModule*>(loader.instance());
    if (!module) {
        giveUp("manca il modulo del suono");
        return false;
    }
    player_ = module->createSamplePlayer();
    if (!player_ || !player_->hasOutput()) {
        player_.reset();
        giveUp("nessuna uscita audio");
        return false;
    }
    return true;
}

void SpeechWorker::prepare() {
    if (tried_) return;
    tried_ = true;
    ready_ = loadEngine() && openOutput();
    settled_->store(true);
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
    if (latest_->load() != number) return;  // a newer phrase is already on its way
    prepare();
    if (!ready_) return;
    player_->stop();
    const QByteArray pcm = synthesise(words, number);
    if (latest_->load() != number || pcm.isEmpty()) return;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(pcm.size()) / 2);
    std::memcpy(samples.data(), pcm.constData(), samples.size() * 2);
    player_->play(std::move(samples), sampleRate_);
}

void SpeechWorker::close() {
    player_.reset();  // the sound output goes in the thread it was made in
    if (ready_) engine_.terminate();
    ready_ = false;
}

EspeakVoice::EspeakVoice(QObject* parent)
    : QObject(parent),
      latest_(std::make_shared<std::atomic<unsigned>>(0)),
      settled_(std::make_shared<std::atomic<bool>>(false)) {}

EspeakVoice::~EspeakVoice() {
    shutDown(1000);
}

void EspeakVoice::prepare() {
    if (thread_) return;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("melvora-voice"));
    worker_ = new SpeechWorker(latest_, settled_);
    worker_->moveToThread(thread_);
    thread_->start();
    QMetaObject::invokeMethod(
        worker_, [w = worker_] { w->prepare(); }, Qt::QueuedConnection);
    // A sound server that takes the connection and never answers keeps the
    // voice's thread waiting for good: the program says so, once, itself.
    QTimer::singleShot(settleMs, this, [settled = settled_] {
        if (!settled->load())
            std::fprintf(
                stderr,
                "melvora: voce non disponibile (l'uscita audio non risponde): il programma continua in "
                "silenzio.\n");
    });
}

void EspeakVoice::say(const std::string& words) {
    prepare();
    const unsigned number = latest_->fetch_add(1) + 1;
    QMetaObject::invokeMethod(
        worker_, [w = worker_, words, number] { w->speak(words, number); }, Qt::QueuedConnection);
}

bool EspeakVoice::shutDown(int withinMs) {
    if (!thread_) return true;
    latest_->fetch_add(1);  // whatever is being synthesised stops at its next buffer
    QMetaObject::invokeMethod(
        worker_,
        [w = worker_] {
            w->close();  // the sound output goes in the thread it was made in
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    const bool ended = thread_->wait(withinMs);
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

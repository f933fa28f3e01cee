/*
 * Plays one phrase at a time by letting an audio sink pull its samples from a buffer in memory.
 * play() cuts off the earlier phrase, then builds a new buffer and sink; the sink's state changes
 * drive onStateChanged(), which either times the moment the last sample is heard or calls broken_.
 * A phrase heard out, cut off or unplayable from the start ends in finish(), where playing_ keeps
 * ended_ to one call per phrase.
 */
#include "soundhelper/speechplayer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include "common/phraselog.h"

namespace melvora {

namespace {
// The sound server takes the last samples before they reach the speakers:
// a phrase counts as heard this long after its whole length has passed.
constexpr qint64 tailMs = 100;
}  // namespace

SpeechPlayer::SpeechPlayer(std::function<void(unsigned)> ended, std::function<void()> broken, QObject* parent)
    : QObject(parent), ended_(std::move(ended)), broken_(std::move(broken)) {
    heard_.setSingleShot(true);
    connect(&heard_, &QTimer::timeout, this, [this] { finish("heard"); });
}

SpeechPlayer::~SpeechPlayer() {
    heard_.stop();
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
    }
}

void SpeechPlayer::play(unsigned number, QByteArray samples, int rate) {
    // Comes before number_ changes, so that a phrase cut off here is reported under its own
    // number.
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    number_ = number;
    playing_ = true;
    const PhraseLog& log = PhraseLog::instance();
    if (log.on())
        log.line("speech %u given %lld ms", number,
                 rate > 0 ? static_cast<long long>(samples.size() / 2) * 1000 / rate : 0LL);
    // Under two bytes there is not one whole sample, and a rate of zero would divide by zero
    // below. The phrase still goes through finish(), so its number is reported.
    if (device.isNull() || samples.size() < 2 || rate <= 0) {
        finish(device.isNull() ? "failed: no output" : "failed: no samples");
        return;
    }
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // Two bytes a sample: 44100 bytes at 22050 Hz are 22050 samples, or 1000 ms.
    lengthMs_ = static_cast<qint64>(samples.size() / 2) * 1000 / rate;
    // Read before the samples are moved into the buffer.
    bytes_ = samples.size();
    buffer_ = std::make_unique<PhraseSource>();
    if (log.on())
        buffer_->onFirst = [number, &log] { log.line("speech %u first samples to the sink", number); };
    buffer_->setData(std::move(samples));
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    connect(sink_.get(), &QAudioSink::stateChanged, this, &SpeechPlayer::onStateChanged);
    since_.start();
    sink_->start(buffer_.get());
    if (sink_->error() != QAudio::NoError) {
        if (log.on()) log.line("speech %u failed: the sink refused it", number);
        broken_();
    }
}

// The sink runs dry once the server has taken every sample; they are heard
// by the time the phrase's own length has passed since it started.
void SpeechPlayer::onStateChanged() {
    if (!sink_ || !playing_) return;
    const QAudio::State state = sink_->state();
    if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
        const PhraseLog& log = PhraseLog::instance();
        if (log.on()) log.line("speech %u failed: the sink stopped with error %d", number_, sink_->error());
        broken_();
    } else if (state == QAudio::IdleState) {
        // A 1000 ms phrase whose sink goes idle after 700 ms waits 1000 + 100 - 700 = 400 ms more;
        // once that time has already passed, the wait is 0.
        heard_.start(static_cast<int>(std::max<qint64>(0, lengthMs_ + tailMs - since_.elapsed())));
    }
}

void SpeechPlayer::stop() {
    const PhraseLog& log = PhraseLog::instance();
    if (log.on() && playing_ && sink_ && buffer_) {
        log.line(
            "speech %u cut off %lld ms after its first samples; %lld of %lld ms handed, %lld ms processed",
            number_, static_cast<long long>(buffer_->sinceFirstMs()),
            static_cast<long long>(buffer_->handed() * lengthMs_ / std::max<qint64>(1, bytes_)),
            static_cast<long long>(lengthMs_), static_cast<long long>(sink_->processedUSecs() / 1000));
    }
    // A phrase heard to its end leaves its sink here until the next stop(), so this does not
    // depend on playing_.
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        // Deleted from the event loop: a sink may still be in one of its own
        // signals when the next phrase arrives.
        sink_.release()->deleteLater();
        buffer_.release()->deleteLater();
    }
    if (playing_) finish(nullptr);
}

void SpeechPlayer::finish(const char* how) {
    heard_.stop();
    if (!playing_) return;
    // Cleared before ended_ runs, so a call back into stop() from there cannot report the phrase
    // twice.
    playing_ = false;
    const PhraseLog& log = PhraseLog::instance();
    if (log.on() && how) log.line("speech %u %s", number_, how);
    ended_(number_);
}

qint64 PhraseSource::readData(char* data, qint64 most) {
    const qint64 n = QBuffer::readData(data, most);
    if (n > 0) {
        if (!first_.isValid()) {
            first_.start();
            if (onFirst) onFirst();
        }
        handed_ += n;
    }
    return n;
}

}  // namespace melvora

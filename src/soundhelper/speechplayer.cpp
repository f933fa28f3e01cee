#include "soundhelper/speechplayer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace melvora {

namespace {
// The sound server takes the last samples before they reach the speakers:
// a phrase counts as heard this long after its whole length has passed.
constexpr qint64 tailMs = 100;
}  // namespace

SpeechPlayer::SpeechPlayer(std::function<void(unsigned)> ended, std::function<void()> broken, QObject* parent)
    : QObject(parent), ended_(std::move(ended)), broken_(std::move(broken)) {
    heard_.setSingleShot(true);
    connect(&heard_, &QTimer::timeout, this, &SpeechPlayer::finish);
}

SpeechPlayer::~SpeechPlayer() {
    heard_.stop();
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
    }
}

void SpeechPlayer::play(unsigned number, QByteArray samples, int rate) {
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    number_ = number;
    playing_ = true;
    if (device.isNull() || samples.size() < 2 || rate <= 0) {
        finish();
        return;
    }
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    lengthMs_ = static_cast<qint64>(samples.size() / 2) * 1000 / rate;
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(std::move(samples));
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    connect(sink_.get(), &QAudioSink::stateChanged, this, &SpeechPlayer::onStateChanged);
    since_.start();
    sink_->start(buffer_.get());
    if (sink_->error() != QAudio::NoError) broken_();
}

// The sink runs dry once the server has taken every sample; they are heard
// by the time the phrase's own length has passed since it started.
void SpeechPlayer::onStateChanged() {
    if (!sink_ || !playing_) return;
    const QAudio::State state = sink_->state();
    if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
        broken_();
    } else if (state == QAudio::IdleState) {
        heard_.start(static_cast<int>(std::max<qint64>(0, lengthMs_ + tailMs - since_.elapsed())));
    }
}

void SpeechPlayer::stop() {
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        // Deleted from the event loop: a sink may still be in one of its own
        // signals when the next phrase arrives.
        sink_.release()->deleteLater();
        buffer_.release()->deleteLater();
    }
    if (playing_) finish();
}

void SpeechPlayer::finish() {
    heard_.stop();
    if (!playing_) return;
    playing_ = false;
    ended_(number_);
}

}  // namespace melvora

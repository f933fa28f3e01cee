#include "soundhelper/toneplayer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <cmath>
#include <numbers>

#include "common/phraselog.h"
#include "soundhelper/speechplayer.h"

namespace melvora {

namespace {

// How long an idle stream is kept before it is given back.
constexpr int keepIdleMs = 500;

// One note: a sine with a raised-cosine envelope, so that it starts and ends
// without a click of its own.
void appendNote(QByteArray& samples, double hz, int ms) {
    const int n = TonePlayer::rate * ms / 1000;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / TonePlayer::rate;
        const double envelope = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
        const double v = TonePlayer::peak * envelope * std::sin(2 * std::numbers::pi * hz * t);
        const auto s = static_cast<qint16>(std::lround(v * 32767));
        samples.append(static_cast<char>(s & 0xff));
        samples.append(static_cast<char>((s >> 8) & 0xff));
    }
}

void appendSilence(QByteArray& samples, int ms) {
    samples.append(QByteArray(2 * (TonePlayer::rate * ms / 1000), '\0'));
}

}  // namespace

QByteArray TonePlayer::tickSamples() {
    QByteArray s;
    appendNote(s, 1100, 30);
    appendSilence(s, 40);  // the stream's start and end are never at a tone's edge
    return s;
}

QByteArray TonePlayer::roundSamples() {
    QByteArray s;
    appendNote(s, 740, 70);
    appendSilence(s, 10);
    appendNote(s, 1110, 90);
    appendSilence(s, 40);
    return s;
}

TonePlayer::TonePlayer(std::function<void()> broken, QObject* parent)
    : QObject(parent), broken_(std::move(broken)), tick_(tickSamples()), round_(roundSamples()) {
    idle_.setSingleShot(true);
    idle_.setInterval(keepIdleMs);
    connect(&idle_, &QTimer::timeout, this, &TonePlayer::release);
}

TonePlayer::~TonePlayer() {
    idle_.stop();
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
    }
}

void TonePlayer::play(unsigned number, bool roundBegins) {
    release();
    const PhraseLog& log = PhraseLog::instance();
    const char* what = roundBegins ? "round" : "tick";
    if (log.on()) log.line("tone %u %s", number, what);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        if (log.on()) log.line("tone %u failed: no output", number);
        return;
    }
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    number_ = number;
    buffer_ = std::make_unique<PhraseSource>();
    if (log.on())
        buffer_->onFirst = [number, what, &log] {
            log.line("tone %u %s first samples to the sink", number, what);
        };
    buffer_->setData(roundBegins ? round_ : tick_);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    connect(sink_.get(), &QAudioSink::stateChanged, this, &TonePlayer::onStateChanged);
    sink_->start(buffer_.get());
    if (sink_->error() != QAudio::NoError) {
        if (log.on()) log.line("tone %u failed: the sink refused it", number);
        broken_();
    }
}

void TonePlayer::onStateChanged() {
    if (!sink_) return;
    const QAudio::State state = sink_->state();
    if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
        const PhraseLog& log = PhraseLog::instance();
        if (log.on()) log.line("tone %u failed: the sink stopped with error %d", number_, sink_->error());
        broken_();
    } else if (state == QAudio::IdleState) {
        idle_.start();
    }
}

// Stops the stream: a tone still sounding is cut off.
void TonePlayer::release() {
    idle_.stop();
    if (!sink_) return;
    sink_->disconnect(this);
    sink_->stop();
    // Deleted from the event loop: a sink may still be in one of its own
    // signals when the next tone arrives.
    sink_.release()->deleteLater();
    buffer_.release()->deleteLater();
}

}  // namespace melvora

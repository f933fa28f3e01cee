/*
 * Feeds 16-bit mono samples from a buffer to an audio sink, which is kept until the rate changes.
 */
#include "platform/soundmodule/qtsampleplayer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace melvora {

QtSamplePlayer::QtSamplePlayer() : device_(QMediaDevices::defaultAudioOutput()) {}

QtSamplePlayer::~QtSamplePlayer() {
    // Members are destroyed in reverse order, the buffer before the sink, so reading must end
    // first.
    stop();
}

void QtSamplePlayer::play(std::vector<std::int16_t> samples, int rate) {
    if (device_.isNull() || samples.empty() || rate <= 0) return;
    stop();
    if (!sink_ || sinkRate_ != rate) {
        QAudioFormat format;
        format.setSampleRate(rate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = std::make_unique<QAudioSink>(device_, format);
        sinkRate_ = rate;
    }
    // An open QBuffer refuses setData, which copies the bytes, so `samples` may go when this
    // returns.
    buffer_.close();
    buffer_.setData(reinterpret_cast<const char*>(samples.data()),
                    static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)));
    buffer_.open(QIODevice::ReadOnly);
    sink_->start(&buffer_);
}

void QtSamplePlayer::stop() {
    if (sink_) sink_->stop();
}

}  // namespace melvora

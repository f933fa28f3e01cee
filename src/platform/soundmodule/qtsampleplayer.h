#pragma once
#include <QAudioDevice>
#include <QBuffer>
#include <memory>

#include "platform/soundmodule.h"

class QAudioSink;

namespace melvora {

// Synthesised speech through Qt Multimedia: one sink on the default output,
// fed from a buffer; a new phrase stops the sink and starts it afresh.
class QtSamplePlayer final : public SamplePlayer {
public:
    QtSamplePlayer();
    ~QtSamplePlayer() override;

    bool hasOutput() const override { return !device_.isNull(); }
    void play(std::vector<std::int16_t> samples, int rate) override;
    void stop() override;

private:
    QAudioDevice device_;
    std::unique_ptr<QAudioSink> sink_;
    int sinkRate_ = 0;
    QBuffer buffer_;
};

}  // namespace melvora

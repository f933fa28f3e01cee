#pragma once
#include <QAudioDevice>
#include <QBuffer>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QAudioSink;

namespace melvora {

// A phrase's samples as the sink pulls them: it knows when the first were
// handed over and how many have been.
class PhraseSource final : public QBuffer {
    Q_OBJECT
public:
    using QBuffer::QBuffer;
    qint64 handed() const { return handed_; }
    // Milliseconds since the first samples were handed over; -1 before.
    qint64 sinceFirstMs() const { return first_.isValid() ? first_.elapsed() : -1; }
    std::function<void()> onFirst;

protected:
    qint64 readData(char* data, qint64 most) override;

private:
    qint64 handed_ = 0;
    QElapsedTimer first_;
};

// Plays synthesised speech (signed 16-bit mono samples), a new phrase cutting
// off the one before. Every phrase gets a fresh sink and buffer: one sink
// stopped and started again for each phrase gets a smaller stream buffer from
// the sound server every time, until it underruns for good and falls silent.
// `ended` runs once for every phrase given, with its number, when it has been
// heard to its end or was cut off; `broken` when the sound server refuses or
// drops a phrase's stream, which means it has gone away.
class SpeechPlayer final : public QObject {
    Q_OBJECT

public:
    SpeechPlayer(std::function<void(unsigned)> ended, std::function<void()> broken,
                 QObject* parent = nullptr);
    ~SpeechPlayer() override;

    void play(unsigned number, QByteArray samples, int rate);
    // Cuts off the phrase being said, if any.
    void stop();

private:
    void onStateChanged();
    // `how` the phrase ended, for the phrase log.
    void finish(const char* how);

    std::function<void(unsigned)> ended_;
    std::function<void()> broken_;
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<PhraseSource> buffer_;
    unsigned number_ = 0;
    bool playing_ = false;
    qint64 lengthMs_ = 0;
    qint64 bytes_ = 0;
    QElapsedTimer since_;
    QTimer heard_;
};

}  // namespace melvora

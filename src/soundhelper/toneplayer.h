#pragma once
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QAudioSink;

namespace melvora {

class PhraseSource;

// The scanning steps' sounds, made here and played on a stream of their own,
// so that the sound server mixes them with the voice and the exercise's
// sounds: neither cuts the other off. A step's tone cuts off only the one
// before it, which a pupil would hear late anyway; so tones never pile up.
// Both are quieter than the voice: a soft tick for a step, and two rising
// notes, longer and lower to begin with, for a step that begins a round again.
class TonePlayer final : public QObject {
    Q_OBJECT

public:
    // The level of both tones' peaks, of full scale: about 20 dB below the
    // voice's peaks, and its loudness well below the voice's.
    static constexpr double peak = 0.07;
    static constexpr int rate = 44100;

    // `broken` when the sound server refuses or drops the stream, which means
    // it has gone away.
    explicit TonePlayer(std::function<void()> broken, QObject* parent = nullptr);
    ~TonePlayer() override;

    void play(unsigned number, bool roundBegins);

    // The samples of each tone: signed 16-bit mono at `rate`.
    static QByteArray tickSamples();
    static QByteArray roundSamples();

private:
    void onStateChanged();
    void release();

    std::function<void()> broken_;
    const QByteArray tick_;
    const QByteArray round_;
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<PhraseSource> buffer_;
    unsigned number_ = 0;
    // A stream that has played its tone is given back to the server a little
    // later: stopped at once, its last samples would never be heard.
    QTimer idle_;
};

}  // namespace melvora

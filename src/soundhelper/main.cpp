// melvora-sound: the program's sound, in a process of its own. The program
// starts it when a sound is first needed and talks to it through its standard
// input and output, so that a sound server that hangs or goes away can only
// ever hold this process, never the pupil's window; the program ends this
// process when it stops answering and starts a fresh one for the next sound,
// which finds a sound server that has come back.
//
// What it is asked and what it answers is written in common/soundwire.h. The
// process ends when its standard input closes.

#include <unistd.h>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef __linux__
#include <sys/prctl.h>

#include <csignal>
#endif

#include "common/phraselog.h"
#include "common/soundwire.h"
#include "soundhelper/fileplayer.h"
#include "soundhelper/speechplayer.h"
#include "soundhelper/toneplayer.h"

namespace melvora {
namespace {

void reply(soundwire::Reply kind, unsigned number = 0) {
    const std::string out = soundwire::replyLine(kind, number);
    size_t written = 0;
    while (written < out.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, out.data() + written, out.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The program is gone: so is the reason to play.
            ::_exit(0);
        }
        written += static_cast<size_t>(n);
    }
}

class Helper final : public QObject {
public:
    Helper()
        : files_([this] { reply(soundwire::Reply::alert, fileNumber_); }),
          speech_([](unsigned n) { reply(soundwire::Reply::said, n); }, &Helper::goMute),
          tones_(&Helper::goMute),
          input_(STDIN_FILENO, QSocketNotifier::Read) {
        connect(&input_, &QSocketNotifier::activated, this, &Helper::readInput);
        // The list empties when the sound server goes away; this process never
        // connects again, so it says so and ends, and the program starts a
        // fresh one for the next sound.
        connect(&devices_, &QMediaDevices::audioOutputsChanged, this, [] {
            if (QMediaDevices::audioOutputs().isEmpty()) goMute();
        });
    }

    [[noreturn]] static void goMute() {
        reply(soundwire::Reply::mute);
        ::_exit(0);
    }

private:
    void readInput() {
        char chunk[65536];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (n <= 0) {
            QCoreApplication::exit(0);
            input_.setEnabled(false);
            return;
        }
        inbox_.append(chunk, n);
        while (handleOne()) {
        }
    }

    // Carries out the first whole request in the inbox; false when there is none.
    bool handleOne() {
        const qsizetype eol = inbox_.indexOf('\n');
        if (eol < 0) {
            if (static_cast<size_t>(inbox_.size()) > soundwire::longestLine) refuse();
            return false;
        }
        const std::optional<soundwire::RequestHead> head =
            soundwire::readRequest(std::string_view(inbox_.constData(), static_cast<size_t>(eol)));
        if (!head) refuse();
        const qsizetype length = static_cast<qsizetype>(head->length);
        if (inbox_.size() - eol - 1 < length) return false;  // the rest is on its way
        const QByteArray body = inbox_.mid(eol + 1, length);
        inbox_.remove(0, eol + 1 + length);
        carryOut(*head, body);
        reply(soundwire::Reply::done, head->number);
        return true;
    }

    void carryOut(const soundwire::RequestHead& head, const QByteArray& body) {
        const PhraseLog& log = PhraseLog::instance();
        switch (head.kind) {
            case soundwire::Request::file:
                if (!serverAnswers()) goMute();
                fileNumber_ = head.number;
                if (log.on()) log.line("file %u", head.number);
                files_.play(QString::fromUtf8(body));
                break;
            case soundwire::Request::speech:
                speech_.play(head.number, body, head.rate);
                break;
            case soundwire::Request::hush:
                if (log.on()) log.line("hush %u", head.number);
                speech_.stop();
                break;
            case soundwire::Request::tick:
            case soundwire::Request::round:
                tones_.play(head.number, head.kind == soundwire::Request::round);
                break;
        }
    }

    // Whether the sound server still takes a stream. A file effect never
    // tells when the server has gone: it "plays" in silence; a stream of a
    // few milliseconds of silence is refused at once.
    static bool serverAnswers() {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return false;
        QAudioFormat format;
        format.setSampleRate(44100);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        QBuffer silence;
        silence.setData(QByteArray(2 * 441, '\0'));
        silence.open(QIODevice::ReadOnly);
        QAudioSink probe(device, format);
        probe.start(&silence);
        const bool ok = probe.error() == QAudio::NoError && probe.state() != QAudio::StoppedState;
        probe.stop();
        return ok;
    }

    [[noreturn]] static void refuse() {
        std::fputs("melvora-sound: richiesta non valida\n", stderr);
        ::_exit(2);
    }

    QMediaDevices devices_;
    unsigned fileNumber_ = 0;
    FilePlayer files_;
    SpeechPlayer speech_;
    TonePlayer tones_;
    QSocketNotifier input_;
    QByteArray inbox_;
};

}  // namespace
}  // namespace melvora

int main(int argc, char** argv) {
#ifdef __linux__
    // Ends with the program, even one that was killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) return 0;
#endif
    QCoreApplication app(argc, argv);
    melvora::Helper helper;
    // The first look at the outputs connects to the sound server; a server
    // that never answers keeps this process here, and the program ends it.
    melvora::reply(melvora::soundwire::Reply::hello,
                   static_cast<unsigned>(QMediaDevices::audioOutputs().size()));
    const int rc = app.exec();
    // Qt Multimedia's exit-time clean-up can abort in the sound server's
    // client library; an ended process needs none of it.
    std::fflush(stderr);
    ::_exit(rc);
}

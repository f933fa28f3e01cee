// melvora-sound: the program's sound, in a process of its own. The program
// starts it when a sound is first needed and talks to it through its standard
// input and output, so that a sound server that hangs or goes away can only
// ever hold this process, never the pupil's window; the program ends this
// process when it stops answering and starts a fresh one for the next sound,
// which finds a sound server that has come back.
//
// Requests, on standard input (numbers in decimal):
//   file <n> <length>\n<path, <length> bytes of UTF-8>
//                                 plays a wave file, cutting off the one before
//   speech <n> <rate> <length>\n<length bytes of signed 16-bit mono samples>
//                                 says a phrase, cutting off the one before
//   hush <n>\n                    cuts off the phrase being said
// Replies, on standard output, one line each:
//   hello <outputs>               ready; how many sound outputs there are
//   done <n>                      request n has been carried out
//   said <n>                      phrase n was heard to its end, or cut off
//   alert <n>                     the file of request n cannot be played
//   mute                          the sound server went away: nothing more
//                                 can be heard from this process, which ends;
//                                 the request it came with was not carried out
// The process ends when its standard input closes.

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

#include "soundhelper/fileplayer.h"
#include "soundhelper/phraselog.h"
#include "soundhelper/speechplayer.h"

namespace melvora {
namespace {

// A request larger than this is no request of the program's.
constexpr qsizetype largestRequest = 64 * 1024 * 1024;

void reply(const QByteArray& line) {
    const QByteArray out = line + '\n';
    qsizetype written = 0;
    while (written < out.size()) {
        const ssize_t n =
            ::write(STDOUT_FILENO, out.constData() + written, static_cast<size_t>(out.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The program is gone: so is the reason to play.
            ::_exit(0);
        }
        written += n;
    }
}

class Helper final : public QObject {
public:
    Helper()
        : files_([this] { reply("alert " + QByteArray::number(fileNumber_)); }),
          speech_([](unsigned n) { reply("said " + QByteArray::number(n)); }, &Helper::goMute),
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
        reply("mute");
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
            if (inbox_.size() > 256) refuse();
            return false;
        }
        const QList<QByteArray> words = inbox_.left(eol).split(' ');
        const QByteArray& kind = words.value(0);
        bool ok = true;
        const unsigned number = words.value(1).toUInt(&ok);
        if (!ok) refuse();
        if (kind == "hush" && words.size() == 2) {
            inbox_.remove(0, eol + 1);
            if (const PhraseLog& log = PhraseLog::instance(); log.on()) log.line("hush %u", number);
            speech_.stop();
            reply("done " + QByteArray::number(number));
            return true;
        }
        const bool file = kind == "file" && words.size() == 3;
        const bool speech = kind == "speech" && words.size() == 4;
        if (!file && !speech) refuse();
        const qsizetype length = words.back().toLongLong(&ok);
        if (!ok || length < 0 || length > largestRequest) refuse();
        if (inbox_.size() - eol - 1 < length) return false;  // the rest is on its way
        const QByteArray body = inbox_.mid(eol + 1, length);
        const int rate = speech ? words.value(2).toInt(&ok) : 0;
        if (!ok) refuse();
        inbox_.remove(0, eol + 1 + length);
        if (file) {
            if (!serverAnswers()) goMute();
            fileNumber_ = number;
            if (const PhraseLog& log = PhraseLog::instance(); log.on()) log.line("file %u", number);
            files_.play(QString::fromUtf8(body));
        } else {
            speech_.play(number, body, rate);
        }
        reply("done " + QByteArray::number(number));
        return true;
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
    melvora::reply("hello " + QByteArray::number(QMediaDevices::audioOutputs().size()));
    const int rc = app.exec();
    // Qt Multimedia's exit-time clean-up can abort in the sound server's
    // client library; an ended process needs none of it.
    std::fflush(stderr);
    ::_exit(rc);
}

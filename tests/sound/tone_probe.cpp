// Plays the scanning steps' tones through the program's sound, with a phrase
// and a wave file around them, so that what reaches the speakers can be
// recorded and measured:
//
//   tone_probe mix <file>   a phrase of 2.4 s (a low tone standing in for the
//                           voice, so that it can be told apart from the
//                           tones), a tick 0.3, 0.9 and 1.5 s into it, the
//                           wave file 1.2 s into it, the round's tone at 2.1 s
//   tone_probe tones        a tick, then the round's tone 0.8 s later
//   tone_probe voice        the program's voice saying a few words
//
// Everything starts once the sound process has had a second to start; the
// probe ends 2.5 s after the last sound began. It prints how long the
// longest call kept this thread: a step's tone must never hold the scan.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>

#include "platform/espeakvoice.h"
#include "platform/processend.h"
#include "platform/qtstepsound.h"
#include "platform/soundservice.h"

namespace {

QByteArray lowTone(double seconds) {
    const int rate = 22050;
    QByteArray s;
    const int n = static_cast<int>(seconds * rate);
    for (int i = 0; i < n; ++i) {
        const double fade = std::min({1.0, i / 441.0, (n - i) / 441.0});
        const auto v = static_cast<qint16>(
            std::lround(0.4 * 32767 * fade * std::sin(2 * std::numbers::pi * 200 * i / rate)));
        s.append(static_cast<char>(v & 0xff));
        s.append(static_cast<char>((v >> 8) & 0xff));
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "mix") != 0 && std::strcmp(mode, "tones") != 0 && std::strcmp(mode, "voice") != 0) {
        std::fprintf(stderr, "usage: %s mix <file> | tones | voice\n", argv[0]);
        return 2;
    }
    if (std::strcmp(mode, "mix") == 0 && argc < 3) return 2;
    int rc = 0;
    qint64 longestCallNs = 0;
    {
        QCoreApplication app(argc, argv);
        melvora::SoundService service;
        melvora::EspeakVoice voice(service);
        melvora::QtStepSound steps(service);
        service.prepare();
        const auto timed = [&](int ms, std::function<void()> call) {
            QTimer::singleShot(1000 + ms, Qt::PreciseTimer, &app, [&longestCallNs, call] {
                QElapsedTimer t;
                t.start();
                call();
                longestCallNs = std::max(longestCallNs, t.nsecsElapsed());
            });
        };
        int last = 0;
        if (std::strcmp(mode, "mix") == 0) {
            const QString file = QString::fromLocal8Bit(argv[2]);
            timed(0, [&] { service.speak(1, 22050, lowTone(2.4)); });
            for (int ms : {300, 900, 1500}) timed(ms, [&] { steps.tick(); });
            timed(1200, [&, file] { service.playFile(file); });
            timed(2100, [&] { steps.roundTone(); });
            last = 2400;
        } else if (std::strcmp(mode, "tones") == 0) {
            timed(0, [&] { steps.tick(); });
            timed(800, [&] { steps.roundTone(); });
            last = 800;
        } else {
            voice.prepare();
            timed(0, [&] { voice.say("Esercizio uno, istruzioni"); });
            last = 2000;
        }
        QTimer::singleShot(1000 + last + 2500, Qt::PreciseTimer, &app, &QCoreApplication::quit);
        rc = app.exec();
        voice.shutDown(1000);
    }
    std::printf("longest call: %lld us\n", static_cast<long long>(longestCallNs / 1000));
    melvora::endProcess(rc);
}

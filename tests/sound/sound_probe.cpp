// Plays wave files through the program's sound, the way the exercise windows
// do, and keeps the event loop running so that the sound can be recorded.
//
//   sound_probe [--unprepared] <seconds> <gap-ms> <file>...
//
// The files are played one after the other, <gap-ms> apart; the program ends
// <seconds> after the first call. It prints how long the longest call kept the
// user-interface thread, since a call must return at once. The sound process
// is started before the first call, as an exercise window has it started long
// before the pupil's first right answer; with --unprepared the first call
// comes with no sound process yet and starts it (the time of that first call
// is printed on its own).

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/processend.h"
#include "platform/qtsound.h"
#include "platform/soundservice.h"

int main(int argc, char** argv) {
    const bool unprepared = argc > 1 && std::string(argv[1]) == "--unprepared";
    if (unprepared) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s [--unprepared] <seconds> <gap-ms> <file>...\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const int gapMs = std::atoi(argv[2]);
    const std::vector<std::string> files(argv + 3, argv + argc);

    int rc = 0;
    qint64 longestCallNs = 0;
    qint64 firstCallNs = 0;
    {
        QApplication app(argc, argv);
        melvora::SoundService service;
        melvora::QtSound sound(service);
        if (!unprepared) sound.prepare();
        // Precise timers throughout: Qt makes a single shot of two seconds or
        // more a coarse one by default, which may fire 5 % early or late, and the
        // tenth of ten sounds 0.6 s apart would then start up to 0.27 s off its time.
        for (std::size_t i = 0; i < files.size(); ++i) {
            QTimer::singleShot(static_cast<int>(i) * gapMs, Qt::PreciseTimer, &app, [&, i] {
                QElapsedTimer call;
                call.start();
                sound.playAsync(files[i]);
                if (i == 0 && unprepared) {
                    firstCallNs = call.nsecsElapsed();
                } else {
                    longestCallNs = std::max(longestCallNs, call.nsecsElapsed());
                }
            });
        }
        QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &app, &QApplication::quit);
        rc = app.exec();
    }
    std::printf("longest call: %lld us\n", static_cast<long long>(longestCallNs / 1000));
    if (unprepared) std::printf("first call: %lld us\n", static_cast<long long>(firstCallNs / 1000));
    // Ends the way the program does, so that a crash on the way out counts.
    melvora::endProcess(rc);
}

// Plays wave files through the program's sound, the way the exercise windows
// do, and keeps the event loop running so that the sound can be recorded.
//
//   sound_probe [--unprepared | --on-input] <seconds> <gap-ms> <file>...
//
// The files are played one after the other, <gap-ms> apart; the program ends
// <seconds> after the first call. It prints how long the longest call kept the
// user-interface thread, since a call must return at once. The sound process
// is started before the first call, as an exercise window has it started long
// before the pupil's first right answer; with --unprepared the first call
// comes with no sound process yet and starts it (the time of that first call
// is printed on its own). With --on-input the files play one for each line
// read on the standard input, whenever the test is ready for it, and the
// probe ends <seconds> after the input closes. It also prints the longest
// time its event loop went without turning, which a sound call that waits on
// the sound server would show.

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/processend.h"
#include "platform/qtsound.h"
#include "platform/soundservice.h"

int main(int argc, char** argv) {
    const bool unprepared = argc > 1 && std::string(argv[1]) == "--unprepared";
    const bool onInput = argc > 1 && std::string(argv[1]) == "--on-input";
    if (unprepared || onInput) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s [--unprepared | --on-input] <seconds> <gap-ms> <file>...\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const int gapMs = std::atoi(argv[2]);
    const std::vector<std::string> files(argv + 3, argv + argc);

    int rc = 0;
    qint64 longestCallNs = 0;
    qint64 firstCallNs = 0;
    qint64 longestStallNs = 0;
    {
        QApplication app(argc, argv);
        melvora::SoundService service;
        melvora::QtSound sound(service);
        if (!unprepared) sound.prepare();
        const auto play = [&](std::size_t i) {
            QElapsedTimer call;
            call.start();
            sound.playAsync(files[i % files.size()]);
            if (i == 0 && unprepared) {
                firstCallNs = call.nsecsElapsed();
            } else {
                longestCallNs = std::max(longestCallNs, call.nsecsElapsed());
            }
        };
        // The event loop turns every few milliseconds; the longest gap between
        // two turns is how long the window would have stood still.
        QElapsedTimer sinceTurn;
        sinceTurn.start();
        QTimer turns;
        turns.setTimerType(Qt::PreciseTimer);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            longestStallNs = std::max(longestStallNs, sinceTurn.nsecsElapsed());
            sinceTurn.restart();
        });
        turns.start(5);
        std::unique_ptr<QSocketNotifier> input;
        std::string line;
        std::size_t played = 0;
        if (onInput) {
            input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
            QObject::connect(input.get(), &QSocketNotifier::activated, [&] {
                char c = 0;
                const ssize_t n = ::read(STDIN_FILENO, &c, 1);
                if (n <= 0) {
                    input->setEnabled(false);
                    QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &app,
                                       &QApplication::quit);
                } else if (c == '\n') {
                    play(played++);
                }
            });
        } else {
            // Precise timers throughout: Qt makes a single shot of two seconds or
            // more a coarse one by default, which may fire 5 % early or late, and the
            // tenth of ten sounds 0.6 s apart would then start up to 0.27 s off its time.
            for (std::size_t i = 0; i < files.size(); ++i) {
                QTimer::singleShot(static_cast<int>(i) * gapMs, Qt::PreciseTimer, &app, [&, i] { play(i); });
            }
            QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &app, &QApplication::quit);
        }
        rc = app.exec();
    }
    std::printf("longest call: %lld us\n", static_cast<long long>(longestCallNs / 1000));
    std::printf("longest stall: %lld us\n", static_cast<long long>(longestStallNs / 1000));
    if (unprepared) std::printf("first call: %lld us\n", static_cast<long long>(firstCallNs / 1000));
    // Ends the way the program does, so that a crash on the way out counts.
    melvora::endProcess(rc);
}

// Plays wave files through the program's sound, the way the exercise windows
// do, and keeps the event loop running so that the sound can be recorded.
//
//   sound_probe <seconds> <gap-ms> <file>...
//
// The files are played one after the other, <gap-ms> apart; the program ends
// <seconds> after the first call. It prints how long the longest call kept the
// user-interface thread, since a call must return at once.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qtsound.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <seconds> <gap-ms> <file>...\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const int gapMs = std::atoi(argv[2]);
    const std::vector<std::string> files(argv + 3, argv + argc);

    melvora::QtSound sound;
    qint64 longestCallNs = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        QTimer::singleShot(static_cast<int>(i) * gapMs, &app, [&, i] {
            QElapsedTimer call;
            call.start();
            sound.playAsync(files[i]);
            longestCallNs = std::max(longestCallNs, call.nsecsElapsed());
        });
    }
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QApplication::quit);
    const int rc = app.exec();
    std::printf("longest call: %lld us\n", static_cast<long long>(longestCallNs / 1000));
    return rc;
}

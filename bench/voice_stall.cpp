// How long the user-interface thread is ever kept from its events while the
// program works with the voice: the real program, driven by key events
// through exercise 2 with manual scanning (every SPACE speaks a caption and
// cuts the one before), while a 2 ms heartbeat timer notes its largest delay.
//
//   voice_stall [--voce]      prints "worst stall: N us ...", and the worst
//                             from the exercise window's opening on
//
// Run it with and without --voce in the same run (bench/voice.sh) and compare.

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/qtprogram.h"

namespace {

void press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    QTest::keyClick(target, key, Qt::NoModifier);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    melvora::TeacherChoices choices;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--voce") == 0) choices.voice = true;

    melvora::QtProgram program(choices);
    program.start();

    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 worst = 0;
    qint64 worstAt = 0;
    qint64 worstWorking = 0;
    long beats = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 late = now - last - 2'000'000;
        if (late > worst) {
            worst = late;
            worstAt = now;
        }
        // From when the exercise window is up: the pupil's own work.
        if (now > 2'000'000'000 && late > worstWorking) worstWorking = late;
        last = now;
        ++beats;
    });
    // The first second is the start-up itself, measured elsewhere.
    QTimer::singleShot(1000, [&] {
        last = clock.nsecsElapsed();
        heartbeat.start(2);
    });

    // The pupil's keys: exercise 2 opened, then scanning and pressing.
    struct Step {
        int atMs;
        Qt::Key key;
    };
    std::vector<Step> steps{{1200, Qt::Key_2}, {1400, Qt::Key_Return}};
    int at = 2200;
    for (int round = 0; round < 6; ++round) {
        for (int s = 0; s < 8; ++s, at += 150) steps.push_back({at, Qt::Key_Space});
        steps.push_back({at += 300, Qt::Key_Return});
        at += 400;
    }
    for (const Step& s : steps) QTimer::singleShot(s.atMs, [s] { press(s.key); });
    QTimer::singleShot(at + 1500, [&] {
        heartbeat.stop();
        std::printf("worst stall: %lld us over %ld beats, %lld ms after launch\n",
                    static_cast<long long>(worst / 1000), beats, static_cast<long long>(worstAt / 1000000));
        std::printf("worst stall while working: %lld us\n", static_cast<long long>(worstWorking / 1000));
        program.endProgram();
    });
    const int rc = app.exec();
    if (!program.stopVoice(800)) std::printf("the voice did not stop in time\n");
    return rc;
}

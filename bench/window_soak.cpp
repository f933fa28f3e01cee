// Hours of use in minutes: opens and closes the exercise windows many times
// and plays many exercises through the real windows (offscreen), reporting
// the resident memory after a warm-up and at the end. Memory that grows with
// the number of exercises is a leak.
//   QT_QPA_PLATFORM=offscreen ./window_soak [rounds]
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/qtprogram.h"
#include "exercise2/frmoperativo2.h"
#include "platform/keywidget.h"

namespace {

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void tap(QWidget* w, Qt::Key key, melvora::ExerciseWindow* window) {
    QTest::keyClick(w, key);
    window->keys().flush();
}

// One exercise of exercise 2 by keyboard, right or helped.
void oneExercise(melvora::frmOperativo2* w) {
    auto& e = w->exercise();
    QWidget* target = w;
    tap(target, Qt::Key_3, w);
    for (int i = 0; i < e.denominatoreDato() - 1; ++i) tap(target, Qt::Key_Return, w);
    tap(target, Qt::Key_1, w);
    for (int i = 0; i < e.numeratoreDato(); ++i) tap(target, Qt::Key_Return, w);
    tap(target, Qt::Key_V, w);
    tap(target, Qt::Key_Return, w);
    if (e.view().helpVisible) tap(target, Qt::Key_S, w);
    tap(target, Qt::Key_N, w);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 20;
    melvora::Program program;
    program.start();

    long warm = 0;
    int exercises = 0;
    int right = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int n : {1, 2}) {
            program.openExercise(n);
            QApplication::processEvents();
            if (auto* w = qobject_cast<melvora::frmOperativo2*>(program.exerciseWindow())) {
                for (int i = 0; i < 50; ++i) oneExercise(w);
                exercises += w->exercise().score().operation() - 1;
                right += w->exercise().score().right();
            }
            program.exerciseWindow()->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        if (round == 1) warm = residentKb();
    }
    const long end = residentKb();
    std::printf("rounds %d (each: open and close both windows, 50 exercises of exercise 2)\n", rounds);
    std::printf("exercises finished: %d, right at the first try: %d\n", exercises, right);
    std::printf("resident memory after 2 rounds: %ld kB, after %d: %ld kB, ratio %.3f\n", warm, rounds, end,
                warm > 0 ? static_cast<double>(end) / static_cast<double>(warm) : 0.0);
    return 0;
}

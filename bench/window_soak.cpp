// Hours of use in minutes: opens and closes both exercise windows many times
// and plays many exercises of each through the real windows (offscreen), in
// every way an exercise can go: right at once, wrong then "SI", and three times
// wrong with "NO", whose third refusal brings the message box. Reports the
// resident memory after a warm-up and at the end: memory that grows with the
// number of exercises is a leak.
//   QT_QPA_PLATFORM=offscreen ./window_soak [rounds]
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/qtprogram.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/keywidget.h"

namespace {

using namespace melvora;

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void tap(QtExerciseWindow* w, Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(w, key);
        w->keys().flush();
    }
}

Qt::Key digitKey(int d) {
    return static_cast<Qt::Key>(Qt::Key_0 + d);
}

// Exercise 2: the target's picture, or one coloured part on an empty square,
// which is wrong whatever the target.
void answer(frmOperativo2* w, bool right) {
    const Exercise2& e = w->exercise();
    tap(w, Qt::Key_3);
    if (right) tap(w, Qt::Key_Return, e.denominatoreDato() - 1);
    tap(w, Qt::Key_1);
    tap(w, Qt::Key_Return, right ? e.numeratoreDato() : 1);
    tap(w, Qt::Key_V);
    tap(w, Qt::Key_Return);
}

// Exercise 1: the coloured quarters, or 1/2, which a figure in quarters never is.
void answer(frmOperativo1* w, bool right) {
    tap(w, digitKey(right ? w->exercise().rispostaAttesa()[0] - '0' : 1));
    tap(w, Qt::Key_L);
    tap(w, right ? Qt::Key_4 : Qt::Key_2);
    tap(w, Qt::Key_V);
    tap(w, Qt::Key_Return);
}

struct Tally {
    int exercises = 0;
    int right = 0;    // taken as right at once
    int helped = 0;   // wrong, then "SI"
    int refused = 0;  // three "NO"
};

// Exercise `n` of a window, played in turn right, helped and refused.
template <class Window>
void oneExercise(Window* w, int n, Tally& tally) {
    switch (n % 3) {
        case 0:
            answer(w, true);
            if (w->exercise().view().lblEsito == "Esatto") ++tally.right;
            break;
        case 1:
            answer(w, false);
            tap(w, Qt::Key_S);
            ++tally.helped;
            break;
        default:
            for (int refusal = 0; refusal < 3; ++refusal) {
                answer(w, false);
                tap(w, Qt::Key_N);  // the third brings the message, closed by the watcher
            }
            ++tally.refused;
            break;
    }
    tap(w, Qt::Key_N);  // "Nuova frazione"
    ++tally.exercises;
}

template <class Window>
void play(QtExerciseWindow* window, int exercises, Tally& tally) {
    if (auto* w = qobject_cast<Window*>(window))
        for (int n = 0; n < exercises; ++n) oneExercise(w, n, tally);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 20;
    constexpr int perWindow = 48;  // each way an exercise can go, 16 times
    QtProgram program;
    program.start();

    // The message of the third refusal runs a loop of its own: the pupil's OK.
    int messages = 0;
    QTimer okButton;
    QObject::connect(&okButton, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
            ++messages;
        }
    });
    okButton.start(1);

    long warm = 0;
    Tally one, two;
    for (int round = 0; round < rounds; ++round) {
        for (int n : {1, 2}) {
            program.openExercise(n);
            QApplication::processEvents();
            if (n == 1)
                play<frmOperativo1>(program.exerciseWindow(), perWindow, one);
            else
                play<frmOperativo2>(program.exerciseWindow(), perWindow, two);
            program.exerciseWindow()->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        if (round == 1) warm = residentKb();
    }
    const long end = residentKb();
    std::printf("rounds %d (each: open both windows, play %d exercises in each, close them)\n", rounds,
                perWindow);
    for (const auto& [name, t] : {std::pair{"exercise 1", one}, std::pair{"exercise 2", two}})
        std::printf("%s: %d exercises, %d right at once, %d wrong then SI, %d refused three times\n", name,
                    t.exercises, t.right, t.helped, t.refused);
    std::printf("messages of the third refusal closed: %d (expected %d)\n", messages,
                one.refused + two.refused);
    std::printf("resident memory after 2 rounds: %ld kB, after %d: %ld kB, ratio %.3f\n", warm, rounds, end,
                warm > 0 ? static_cast<double>(end) / static_cast<double>(warm) : 0.0);
    const bool played = one.right == rounds * perWindow / 3 && two.right == rounds * perWindow / 3 &&
                        messages == one.refused + two.refused;
    if (!played) std::printf("the exercises did not go as played\n");
    return played ? 0 : 1;
}

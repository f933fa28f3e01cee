#pragma once
// A pupil who scans, played on an exercise's logic with a manual pace: with
// one switch the scan steps by itself and the pupil presses the moment the
// highlight reaches what is wanted (a row holding the key, or the key), a
// reaction's time later (0.4 s); with
// two switches the pupil moves and presses, one press a second. What comes
// out is what a pupil would need for one right answer: presses and seconds.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/keycodes.h"
#include "exercise1/exercise1.h"
#include "exercise2/exercise2.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"

namespace melvora::scanpupil {

enum class Hands { OneSwitch, TwoSwitches };

struct Outcome {
    int presses = 0;
    double seconds = 0;
    bool right = false;
};

struct Pupil {
    Hands hands;
    bool rows;
    int paceMs = 1000;
    int reactionMs = 400;  // from the highlight's arrival to the press

    RecordingPorts world;
    RecordingVoice voice;
    ManualPacer pacer;

    TeacherChoices choices() const {
        TeacherChoices c;
        c.scanStepMs = hands == Hands::OneSwitch ? paceMs : 0;
        c.switches =
            hands == Hands::OneSwitch ? std::vector<std::string>{"F7"} : std::vector<std::string>{"1", "2"};
        c.scanRows = rows;
        return c;
    }
    ExerciseScreen::Ports ports() {
        return {world.clock,
                world.random,
                world.sound,
                world.dialogs,
                world.navigator,
                RecordingPorts::folder,
                Aids{choices(), voice},
                pacer};
    }

    // Presses until `wanted` says -1 (the answer is given) or the pupil gives
    // up; `wanted` names the key needed now.
    Outcome play(ExerciseScreen& e, const std::function<int()>& wanted) {
        Outcome out;
        const long from = pacer.nowMs();
        bool reacted = false;
        for (int guard = 0; guard < 2000; ++guard) {
            const int k = wanted();
            if (k < 0) break;
            const ExerciseView& v = e.view();
            const bool lit = v.keys[static_cast<std::size_t>(k)].back == colours::keyFocused;
            const bool there = v.scanOnRow ? lit : v.focus == FocusTarget::key(k);
            if (there && hands == Hands::OneSwitch && !reacted) {
                // The pupil sees the highlight arrive, and presses a moment later.
                pacer.advance(reactionMs);
                reacted = true;
                continue;
            }
            reacted = false;
            if (there) {
                ++out.presses;
                const int code = hands == Hands::OneSwitch ? keys::enter : keys::scanPress;
                e.keyDown(code, 0);
                e.keyUp(code);
                if (hands == Hands::TwoSwitches) pacer.advance(1000);
            } else if (hands == Hands::OneSwitch) {
                if (!pacer.running()) break;
                pacer.advance(static_cast<int>(pacer.nextDueMs() - pacer.nowMs()));
            } else {
                ++out.presses;
                e.keyDown(keys::scanMove, 0);
                e.keyUp(keys::scanMove);
                pacer.advance(1000);
            }
        }
        out.seconds = static_cast<double>(pacer.nowMs() - from) / 1000.0;
        out.right = e.view().lblEsito == "Esatto";
        return out;
    }
};

// Exercise 1, its question drawn as `pattern` (1 to 14) of the first layout
// and colour: the digits of n/4, "Linea", "Verifica".
inline Outcome exercise1(Hands hands, bool rows, int pattern, std::string* asked = nullptr) {
    Pupil p{hands, rows, 1000, 400, {}, {}, {}};
    const auto mid = [](int chosen, int cases) { return (chosen - 0.5) / cases; };
    p.world.random.script({mid(1, 3), mid(1, 5), mid(pattern, 14)});
    Exercise1 e(p.ports());
    e.Load();
    e.Activate();
    const std::string answer = e.rispostaAttesa();
    if (asked) *asked = answer;
    const std::vector<int> plan{answer[0] - '0', Exercise1::Linea, answer[2] - '0', Exercise1::Verifica};
    std::size_t next = 0;
    // What the pupil's presses change: the typed fraction, its bar, the outcome.
    const auto shown = [&e] {
        const ExerciseView& v = e.view();
        return v.lblRisultato1 + (v.fractionBarVisible ? "/" : "") + v.lblRisultatoB + v.lblEsito;
    };
    std::string before = shown();
    return p.play(e, [&]() -> int {
        const std::string now = shown();
        if (now != before) ++next;  // the last press took
        before = now;
        if (e.view().lblEsito == "Esatto") return -1;
        return next < plan.size() ? plan[next] : -1;
    });
}

// Exercise 2 on the target n/d: the parts, then the coloured parts, then
// "Verifica".
inline Outcome exercise2(Hands hands, bool rows, int n, int d) {
    Pupil p{hands, rows, 1000, 400, {}, {}, {}};
    p.world.scriptTarget(n, d);
    Exercise2 e(p.ports());
    e.Load();
    e.Activate();
    // The counters as the check reads them: "coloured/parts".
    const std::string expected = e.rispostaAttesa();
    const int coloured = std::stoi(expected.substr(0, expected.find('/')));
    const int parts = std::stoi(expected.substr(expected.find('/') + 1));
    return p.play(e, [&]() -> int {
        if (e.view().lblEsito == "Esatto") return -1;
        if (!e.view().lblEsito.empty()) return -1;  // wrong: this pupil does not err
        if (e.contaParti() < parts) return Exercise2::PartiPiu;
        if (e.contaParti() > parts) return Exercise2::PartiMeno;
        if (e.contaColorate() < coloured) return Exercise2::ColoratePiu;
        if (e.contaColorate() > coloured) return Exercise2::ColorateMeno;
        return Exercise2::Verifica;
    });
}

inline double median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace melvora::scanpupil

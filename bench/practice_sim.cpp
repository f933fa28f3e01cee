// Simulated pupils on exercise 2: how many questions until every
// denominator, 2 to 9, is reached (its last three questions right at the
// first try), with the usual draw and with the practice that aims.
//
// Each pupil learns by knowledge tracing, each denominator on its own: a
// denominator not yet known becomes known after a question of it with
// probability `learn`; a known one is answered right unless the pupil slips,
// an unknown one only by a guess. A denominator the pupil needs the teacher
// for is opened again by the teacher the next school day (20 questions a day).
//
//   practice_sim [PUPILS] [SLIP GUESS LEARN [KNOWN]]
// Prints the median and mean questions for both draws and their ratio.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "exercise2/adaptivedraw.h"
#include "figure/figura.h"

namespace {

using namespace melvora;

class TwisterRandom : public Random {
public:
    explicit TwisterRandom(unsigned seed) : engine_(seed) {}
    void seed(float) override {}
    double draw() override { return std::uniform_real_distribution<double>(0, 1)(engine_); }

private:
    std::mt19937_64 engine_;
};

struct Pupil {
    double slip, guess, learn;
    std::vector<bool> known = std::vector<bool>(10, false);
    std::mt19937_64 mind;
    bool answers(int d) {
        std::uniform_real_distribution<double> u(0, 1);
        const bool right = known[d] ? u(mind) >= slip : u(mind) < guess;
        if (!known[d] && u(mind) < learn) known[d] = true;
        return right;
    }
};

constexpr int questionsADay = 20;
constexpr int cap = 20000;

std::string dayOf(int question) {
    // 2026-09-14 onwards, one school day every questionsADay questions (no weekends: the rule counts days).
    const int day = question / questionsADay;
    const std::int64_t seconds = 1789344000LL + static_cast<std::int64_t>(day) * 86400;  // 2026-09-14
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// The usual draw: d = floor(9 r) + 1, n = floor(d r) + 1, both again when n = d.
int usualDenominator(Random& random) {
    while (true) {
        const int d = chooseCase(random, 9);
        const int n = chooseCase(random, d);
        if (n != d) return d;
    }
}

struct Outcome {
    int questions = 0;
    int teacherCalls = 0;
    int aimed = 0;  // questions at a denominator not reached when asked
};

Outcome run(bool adaptive, Pupil pupil, unsigned seed) {
    TwisterRandom random(seed);
    AdaptiveDraw draw;
    std::array<record::ObjectiveProgress, 10> judged{};
    Outcome out;
    for (int q = 0; q < cap; ++q) {
        const std::string today = dayOf(q);
        if (adaptive)
            // The teacher opens again, the next day, what the pupil needed help for.
            for (int d = 2; d <= 9; ++d)
                if (draw.waitsForTeacher(d) && draw.progress(d).lastDay < today) {
                    draw.reopen(d, today);
                    ++out.teacherCalls;
                }
        const int d = adaptive ? draw.nextDenominator(random, today) : usualDenominator(random);
        if (judged[d].state != record::ObjectiveState::Reached) ++out.aimed;
        const bool right = pupil.answers(d);
        if (adaptive) draw.add(d, right, today);
        judged[d].add(right, today);
        out.questions = q + 1;
        bool all = true;
        for (int k = 2; k <= 9; ++k) all = all && judged[k].state == record::ObjectiveState::Reached;
        if (all) break;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int pupils = argc > 1 ? std::atoi(argv[1]) : 2000;
    const double slip = argc > 4 ? std::atof(argv[2]) : 0.1;
    const double guess = argc > 4 ? std::atof(argv[3]) : 0.2;
    const double learn = argc > 4 ? std::atof(argv[4]) : 0.15;
    const double known = argc > 5 ? std::atof(argv[5]) : 0.0;
    std::vector<double> usual, aimed;
    double usualAimShare = 0, aimedAimShare = 0, calls = 0;
    for (int p = 0; p < pupils; ++p) {
        Pupil pupil{slip, guess, learn, std::vector<bool>(10, false), std::mt19937_64(1000 + p)};
        std::uniform_real_distribution<double> u(0, 1);
        for (int d = 2; d <= 9; ++d) pupil.known[d] = u(pupil.mind) < known;
        const Outcome a = run(false, pupil, 77 + p);
        const Outcome b = run(true, pupil, 77 + p);
        usual.push_back(a.questions);
        aimed.push_back(b.questions);
        usualAimShare += static_cast<double>(a.aimed) / a.questions;
        aimedAimShare += static_cast<double>(b.aimed) / b.questions;
        calls += b.teacherCalls;
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto mean = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return s / static_cast<double>(v.size());
    };
    std::printf("pupils %d, slip %.2f, guess %.2f, learning %.2f, known at the start %.2f\n", pupils, slip,
                guess, learn, known);
    std::printf(
        "usual draw:   median %.0f, mean %.1f questions until every denominator is reached; %.0f %% aimed\n",
        median(usual), mean(usual), 100 * usualAimShare / pupils);
    std::printf(
        "aiming draw:  median %.0f, mean %.1f questions; %.0f %% aimed; teacher reopened %.2f a pupil\n",
        median(aimed), mean(aimed), 100 * aimedAimShare / pupils, calls / pupils);
    std::printf("aiming / usual: median %.2f, mean %.2f (%.0f %% fewer questions)\n",
                median(aimed) / median(usual), mean(aimed) / mean(usual),
                100 * (1 - mean(aimed) / mean(usual)));
    return 0;
}

// The practice that aims, over seeded records: which denominators come, how
// often a reached one is reviewed, one unseen for a week first, and one the
// pupil needs the teacher for left out until the teacher opens it again.
#include "exercise2/adaptivedraw.h"

#include <gtest/gtest.h>

#include <map>

#include "exercise2/exercise2.h"
#include "fakes/fakeclockrandom.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"

namespace melvora {
namespace {

using record::ObjectiveState;
using record::WorkedQuestion;

// `answers` questions of denominator d on `day`, '+' right at the first try.
void seed(std::vector<WorkedQuestion>& record, int d, const std::string& day, const std::string& answers) {
    for (char a : answers) {
        WorkedQuestion q;
        q.time = static_cast<std::int64_t>(record.size());
        q.day = record::dayNumber(day);
        q.objective = {2, d};
        q.rightFirstTry = a == '+';
        record.push_back(q);
    }
}

// How often each denominator comes in `draws` questions on `today`.
std::map<int, int> drawn(AdaptiveDraw& draw, const std::string& today, int draws,
                         std::vector<int>* order = nullptr) {
    SeededRandom random(7);
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) {
        const int d = draw.nextDenominator(random, today);
        ++counts[d];
        if (order) order->push_back(d);
    }
    return counts;
}

TEST(AdaptiveDraw, WhatComesForEachRecord) {
    const std::string today = "2026-03-20";
    struct Case {
        const char* what;
        std::vector<WorkedQuestion> record;
        std::array<std::string, AdaptiveDraw::largest + 1> reopened;
        std::map<int, int> expected;  // in 400 questions, the smallest and largest share of each
    };
    std::vector<WorkedQuestion> none, twoReached, sevenNeedsHelp, oldReview;
    seed(twoReached, 2, "2026-03-18", "+++");
    seed(twoReached, 3, "2026-03-18", "-+++");
    seed(twoReached, 4, "2026-03-19", "+-");
    seed(sevenNeedsHelp, 2, "2026-03-18", "----------");
    seed(oldReview, 2, "2026-03-10", "+++");  // ten days ago
    seed(oldReview, 3, "2026-03-19", "+++");  // yesterday
    std::array<std::string, AdaptiveDraw::largest + 1> reopenedTwo{};
    reopenedTwo[2] = "2026-03-19";

    const auto share = [](const std::map<int, int>& c, int d) { return c.count(d) ? c.at(d) : 0; };
    // Nothing reached: the smallest, then the next, never a review.
    {
        AdaptiveDraw draw;
        draw.takeHistory(none);
        const auto c = drawn(draw, today, 400);
        EXPECT_GT(share(c, 2), 240);
        EXPECT_GT(share(c, 3), 100);
        EXPECT_EQ(share(c, 2) + share(c, 3), 400);
    }
    // Halves and thirds reached: the reviews are one in four, the rest aims at
    // fourths and fifths.
    {
        AdaptiveDraw draw;
        draw.takeHistory(twoReached);
        EXPECT_EQ(draw.progress(3).state, ObjectiveState::Reached);
        std::vector<int> order;
        const auto c = drawn(draw, today, 400, &order);
        EXPECT_EQ(share(c, 2) + share(c, 3), 100);
        EXPECT_EQ(share(c, 4) + share(c, 5), 300);
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i] <= 3, i % 4 == 3) << "question " << i;
    }
    // Ten halves missed: the halves wait for the teacher...
    {
        AdaptiveDraw draw;
        draw.takeHistory(sevenNeedsHelp);
        EXPECT_EQ(draw.progress(2).state, ObjectiveState::NeedsHelp);
        const auto c = drawn(draw, today, 400);
        EXPECT_EQ(share(c, 2), 0);
        EXPECT_EQ(share(c, 3) + share(c, 4), 400);
    }
    // ...until the teacher opens them again.
    {
        AdaptiveDraw draw;
        draw.takeHistory(sevenNeedsHelp, reopenedTwo);
        const auto c = drawn(draw, today, 400);
        EXPECT_GT(share(c, 2), 240);
    }
    // A reached objective unseen for a week comes first among the reviews.
    {
        AdaptiveDraw draw;
        draw.takeHistory(oldReview);
        const auto c = drawn(draw, today, 400);
        EXPECT_EQ(share(c, 2), 100);
        EXPECT_EQ(share(c, 3), 0);
    }
}

// The window's own answers move the aim on: three halves right at the first
// try, and the halves come back only as reviews.
TEST(AdaptiveDraw, TheWindowsOwnAnswersMoveTheAimOn) {
    RecordingPorts world;
    TeacherChoices choices;
    choices.practice = TeacherChoices::adaptivePractice;
    RecordingVoice voice;
    ExerciseScreen::Ports ports{world.clock,     world.random,           world.sound,          world.dialogs,
                                world.navigator, RecordingPorts::folder, Aids{choices, voice}, stillPacer()};
    world.scriptTarget(1, 2);
    Exercise2 e(ports);
    e.takeHistory({}, {}, "2026-03-20");
    e.Load();
    e.Activate();
    std::vector<int> asked;
    for (int q = 0; q < 12; ++q) {
        const int d = e.denominatoreDato();
        asked.push_back(d);
        // The right picture: d parts, n coloured.
        const auto click = [&](int k) {
            e.mousePress(FocusTarget::key(k));
            e.mouseRelease(FocusTarget::key(k));
        };
        for (int i = 1; i < d; ++i) click(Exercise2::PartiPiu);
        for (int i = 0; i < e.numeratoreDato(); ++i) click(Exercise2::ColoratePiu);
        click(Exercise2::Verifica);
        ASSERT_EQ(e.view().lblEsito, "Esatto") << "question " << q;
        click(Exercise2::Nuova);
    }
    EXPECT_EQ(e.adaptiveDraw().progress(2).state, ObjectiveState::Reached);
    // Never a whole, never the usual draw's denominator 1, and after the halves
    // reached, never three halves in a row again.
    for (int d : asked) EXPECT_TRUE(d >= 2 && d <= 9);
    int halvesInARow = 0, most = 0;
    for (std::size_t i = 3; i < asked.size(); ++i) {
        halvesInARow = asked[i] == 2 ? halvesInARow + 1 : 0;
        most = std::max(most, halvesInARow);
    }
    EXPECT_LE(most, 1);
}

}  // namespace
}  // namespace melvora

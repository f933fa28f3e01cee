#pragma once
// Exercise 2's window logic through its driver, with the pupil's usual
// pictures and answers, a generator fed chosen draws, and the words of the
// three refusals' message. Shared by the exercise 2 tests.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/keycodes.h"
#include "common/mixingrandom.h"
#include "exercise2/exercise2.h"
#include "fakes/exercise2driver.h"

namespace melvora::exercise2test {

using K = Exercise2::Key;

inline const std::string threeRefusalsTitle = "Attenzione";
inline const std::string threeRefusalsText = "Hai già fatto 3 tentativi. \rOra intervengo io. ";

// Draws the given numbers in order, then repeats the last one.
struct FeedRandom : Random {
    std::vector<double> d;
    std::size_t next = 0;
    void seed(float) override {}
    double draw() override { return d[next < d.size() ? next++ : d.size() - 1]; }
};

class Exercise2Test : public Exercise2Driver {
protected:
    void clicks(int k, int times) {
        for (int i = 0; i < times; ++i) click(k);
    }
    // The pupil's picture: `parts` presses of the parts "+", then `coloured`
    // presses of the colour "+".
    void build(int parts, int coloured) {
        clicks(K::PartiPiu, parts);
        clicks(K::ColoratePiu, coloured);
    }
    void wrongCheck() {
        build(0, 1);
        click(K::Verifica);
        ASSERT_TRUE(v().helpVisible);
    }
    void refuse() { click(FocusTarget::help(1)); }
    // Target 3/5 built and checked.
    void rightCheck() {
        build(4, 3);
        click(K::Verifica);
        ASSERT_EQ(v().lblEsito, "Esatto");
    }

    int visibleTiles() const {
        int shown = 0;
        for (const Parte& p : v().tiles) shown += p.visible ? 1 : 0;
        return shown;
    }
    // Tiles 1..shown visible and the rest hidden; 1..red red and the rest white.
    void expectPicture(int shown, int red) const {
        for (int t = 1; t <= Figura::tileCount; ++t) {
            const Parte& p = e->figura().tile(t);
            EXPECT_EQ(p.visible, t <= shown) << "tile " << t;
            EXPECT_EQ(p.colour, t <= red ? colours::red : colours::white) << "tile " << t;
        }
    }
};

}  // namespace melvora::exercise2test

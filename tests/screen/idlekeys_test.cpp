// A key that does nothing right now says why in its description, and a key
// that acts says nothing of the kind: checked by pressing every key of both
// exercises at every step of a pupil's way through them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exercise1/exercise1.h"
#include "exercise2/exercise2.h"
#include "fakes/recorders.h"
#include "screen/spokenview.h"

namespace melvora {
namespace {

// What a pupil perceives of a window: the square as a fraction of parts
// (the same parts drawn another way are the same fraction), the fraction
// shown (the "?" waiting for a numerator holds no digit), the outcome, the
// help panel, the exercise's number, and whether the window is still there.
struct Seen {
    std::string square;
    std::string top, bottom;
    bool bar;
    std::string esito, operazione;
    bool help, closed;
    bool operator==(const Seen&) const = default;
};

std::string digits(const std::string& shown) {
    return shown == "?" ? std::string() : shown;
}

Seen seen(const ExerciseScreen& e) {
    const ExerciseView& v = e.view();
    return {spokenView(v).square, digits(v.lblRisultato1), digits(v.lblRisultatoB), v.fractionBarVisible,
            v.lblEsito,           v.LblOperazione,         v.helpVisible,           e.closed()};
}

struct Opened {
    RecordingPorts world;
    std::unique_ptr<ExerciseScreen> e;
};
using Open = std::function<std::unique_ptr<Opened>()>;

void click(ExerciseScreen& e, FocusTarget t) {
    if (e.mousePress(t)) e.mouseRelease(t);
}

std::string describe(const std::vector<FocusTarget>& path, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += (path[i].kind == FocusTarget::Kind::Help ? "help " : "") + std::to_string(path[i].index) + ", ";
    return s.empty() ? "at opening" : "after " + s;
}

// At every step of the path, every key of the window is pressed in a window
// of its own brought to that step.
void everyKeyAtEveryStep(const Open& open, const std::vector<FocusTarget>& path, int keyCount,
                         const std::vector<int>& captionKeys) {
    for (std::size_t n = 0; n <= path.size(); ++n) {
        for (int k = 0; k < keyCount; ++k) {
            if (std::ranges::find(captionKeys, k) != captionKeys.end()) continue;
            const auto w = open();
            for (std::size_t i = 0; i < n; ++i) click(*w->e, path[i]);
            const std::string why = w->e->whyIdle(k);
            const Seen before = seen(*w->e);
            click(*w->e, FocusTarget::key(k));
            const bool acted = seen(*w->e) != before;
            EXPECT_EQ(why.empty(), acted)
                << "key " << k << " " << describe(path, n) << "why: \"" << why << '"';
        }
    }
}

FocusTarget key(int k) {
    return FocusTarget::key(k);
}

TEST(IdleKeys, ExerciseOneSaysWhyAKeyDoesNothingAndOnlyThen) {
    using K = Exercise1::Key;
    // Quarters 1, 2 and 3 coloured: the answer is 3/4.
    const Open open = [] {
        auto w = std::make_unique<Opened>();
        w->world.random.script({0.5 / 3, 0.5 / 5, 11.5 / 14});
        w->e = std::make_unique<Exercise1>(w->world.ports());
        w->e->Load();
        w->e->Activate();
        return w;
    };
    // Two digits, the bar, two digits, a wrong check, help refused, then the
    // right answer and the next exercise; then a wrong check with help taken.
    everyKeyAtEveryStep(
        open,
        {key(1), key(2), key(K::Cancella), key(3), key(K::Linea), key(4), key(5), key(K::Cancella),
         key(K::Cancella), key(2), key(K::Linea), key(4), key(K::Verifica), FocusTarget::help(1), key(3),
         key(K::Linea), key(4), key(K::Verifica), key(K::Nuova)},
        K::keyCount, {});
    everyKeyAtEveryStep(open, {key(1), key(K::Linea), key(4), key(K::Verifica), FocusTarget::help(0)},
                        K::keyCount, {});
}

TEST(IdleKeys, ExerciseTwoSaysWhyAKeyDoesNothingAndOnlyThen) {
    using K = Exercise2::Key;
    // The target 3/5: five parts, three coloured.
    const Open open = [] {
        auto w = std::make_unique<Opened>();
        w->world.scriptTarget(3, 5);
        w->e = std::make_unique<Exercise2>(w->world.ports());
        w->e->Load();
        w->e->Activate();
        return w;
    };
    const std::vector<int> captions{K::CaptionNumeratore, K::CaptionDenominatore};
    // Colouring an undivided square, colouring every part of two, taking
    // colours away down to one, a wrong check, help refused, the right answer.
    everyKeyAtEveryStep(
        open,
        {key(K::ColoratePiu), key(K::PartiPiu), key(K::ColoratePiu), key(K::ColoratePiu), key(K::ColoratePiu),
         key(K::ColorateMeno), key(K::ColorateMeno), key(K::Verifica), FocusTarget::help(1), key(K::PartiPiu),
         key(K::PartiPiu), key(K::PartiPiu), key(K::PartiPiu), key(K::ColoratePiu), key(K::ColoratePiu),
         key(K::ColoratePiu), key(K::Verifica)},
        K::keyCount, captions);
    // Six parts, more coloured than the fraction's denominator allows, then
    // round past nine parts to an empty square; the answer shown by the help.
    std::vector<FocusTarget> path(5, key(K::PartiPiu));
    for (int i = 0; i < 6; ++i) path.push_back(key(K::ColoratePiu));
    for (int i = 0; i < 4; ++i) path.push_back(key(K::PartiPiu));
    path.push_back(key(K::ColoratePiu));
    path.push_back(key(K::Verifica));
    path.push_back(FocusTarget::help(0));
    everyKeyAtEveryStep(open, path, K::keyCount, captions);
}

TEST(IdleKeys, TheDescriptionTellsWhatAKeyDoesThenWhyItIsIdle) {
    const struct {
        const char* does;
        const char* why;
        const char* said;
    } cases[] = {
        {"colora una parte in pi\u00f9", "", "colora una parte in pi\u00f9"},
        {"colora una parte in pi\u00f9", "tutte le parti sono gi\u00e0 colorate",
         "colora una parte in pi\u00f9. Ora non fa niente: tutte le parti sono gi\u00e0 colorate"},
        {"", "prima scrivi il numeratore", "Ora non fa niente: prima scrivi il numeratore"},
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(keyDescription(c.does, c.why), c.said);
}

}  // namespace
}  // namespace melvora

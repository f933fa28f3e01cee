// What the voice and a screen reader are told of an exercise in the pupil's
// language: the fraction, the square, the outcome with its score, the
// typing's echo, the keys' words and the score's headings, each in that
// language and with no Italian word left; the layouts' captions found in
// every catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/aids.h"
#include "common/catalogue.h"
#include "common/languages.h"
#include "exercise1/exercise1.h"
#include "exercise1/exercise1layout.h"
#include "exercise2/exercise2.h"
#include "exercise2/exercise2layout.h"
#include "fakes/recorders.h"
#include "screen/screenlayout.h"
#include "screen/spokenview.h"

namespace melvora {
namespace {

using K = Exercise2::Key;

// Words the Italian voice says that no other language has.
constexpr const char* italianWords[] = {"Frazione",   "fratto",     "Risposte", "quadrato",
                                        "Ora non fa", "riga",       "colorat",  "cancellat",
                                        "numeratore", "Operazione", "secondi"};

void expectNoItalian(const std::string& said, Language language) {
    if (language == Language::it) return;
    for (const char* word : italianWords) EXPECT_EQ(said.find(word), std::string::npos) << said;
}

class SpokenInLanguage : public ::testing::TestWithParam<Language> {
protected:
    RecordingPorts world;
    TeacherChoices choices = [this] {
        TeacherChoices c;
        c.language = std::string(infoOf(GetParam()).code);
        return c;
    }();
    const Words& words = wordsOf(GetParam());

    ExerciseScreen::Ports ports() {
        return {world.clock,
                world.random,
                world.sound,
                world.dialogs,
                world.navigator,
                world.folder,
                Aids(choices, Aids::silentVoice())};
    }
};

TEST_P(SpokenInLanguage, ExerciseTwoToldInThePupilsWords) {
    world.scriptTarget(3, 5);
    Exercise2 e(ports());
    e.Load();
    e.Activate();
    const ExerciseView opened = e.view();
    const std::string opening = noticeBetween(ExerciseView{}, opened, words);
    EXPECT_EQ(opening, words.said(Phrase::FractionSaid, words.fraction(3, 5)) + ". " +
                           words.said(Phrase::SquareSaid, words.square(0, 0)));
    const auto click = [&](int k) {
        ASSERT_TRUE(e.mousePress(FocusTarget::key(k)));
        e.mouseRelease(FocusTarget::key(k));
    };
    for (int i = 0; i < 4; ++i) click(K::PartiPiu);
    for (int i = 0; i < 3; ++i) click(K::ColoratePiu);
    const ExerciseView built = e.view();
    EXPECT_EQ(spokenView(built, words).square, words.square(5, 3));
    click(K::Verifica);
    const std::string checked = noticeBetween(built, e.view(), words);
    EXPECT_EQ(checked, words.said(Phrase::OutcomeAndScore, words.said(Phrase::Right), "1", "0"));
    expectNoItalian(opening + checked, GetParam());

    // The score's headings, with a value and without.
    const SpokenView spoken = spokenView(e.view(), words);
    EXPECT_EQ(spoken.score[0], words.said(Phrase::ScoreOperation, "1"));
    EXPECT_EQ(spoken.score[1], words.said(Phrase::ScoreRight, "1"));
    for (const std::string& s : spoken.score) expectNoItalian(s, GetParam());

    // The keys the scan names: "+" with its row, the check key by its caption.
    const std::string plus = e.wordsOf(FocusTarget::key(K::PartiPiu));
    EXPECT_NE(plus.find(words.said(Phrase::KeyPlus)), std::string::npos) << plus;
    expectNoItalian(plus, GetParam());
    EXPECT_EQ(keyDescription("", words.said(Phrase::IdleLineThere), {}, words),
              words.said(Phrase::IdleNotice, words.said(Phrase::IdleLineThere)));
}

TEST_P(SpokenInLanguage, ExerciseOnesTypingEchoedInThePupilsWords) {
    world.scriptTarget(1, 4);
    Exercise1 e(ports());
    e.Load();
    e.Activate();
    const auto typed = [&](int k) {
        const ExerciseView before = e.view();
        EXPECT_TRUE(e.mousePress(FocusTarget::key(k)));
        e.mouseRelease(FocusTarget::key(k));
        return noticeBetween(before, e.view(), words);
    };
    typed(3);
    typed(3);  // the numerator 33
    const std::string bar = typed(Exercise1::Linea);
    EXPECT_EQ(bar, words.said(Phrase::Bar));
    const std::string denominator = typed(4);
    EXPECT_EQ(denominator, words.said(Phrase::FractionBeyondWords, words.number(33), words.number(4)));
    const std::string cleared = typed(Exercise1::Cancella);
    EXPECT_EQ(cleared, words.said(Phrase::DenominatorCleared));
    expectNoItalian(bar + denominator + cleared, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, SpokenInLanguage,
                         ::testing::Values(Language::it, Language::en, Language::ro, Language::sq,
                                           Language::ar, Language::zh, Language::uk),
                         [](const auto& info) { return std::string(infoOf(info.param).code); });

// Every caption a pupil reads on the keypads and the exercise windows, and
// every key's description a screen reader reads, is a phrase of every
// catalogue: none is left in Italian, and Italian keeps the
// layout's own text.
TEST(LayoutCaptions, EveryCaptionIsInEveryCatalogue) {
    std::vector<ControlSpec> rows(exercise1layout::keypad.begin(), exercise1layout::keypad.end());
    rows.insert(rows.end(), exercise2layout::keypad.begin(), exercise2layout::keypad.end());
    for (const auto* variant : {&screenlayout::exercise1, &screenlayout::exercise2}) {
        const auto screen = screenlayout::controls(*variant);
        rows.insert(rows.end(), screen.begin(), screen.end());
    }
    // Texts the translations of the windows carry, or that are the same everywhere.
    const auto sameEverywhere = [](std::string_view t) {
        return t.empty() || t == "+" || t == "-" || t == "?" || t == "ELABORAZIONE" ||
               (t.size() == 1 && t[0] >= '0' && t[0] <= '9');
    };
    int looked = 0;
    // A key's caption, and what a screen reader is told it does.
    std::vector<ControlSpec> texts;
    for (const ControlSpec& row : rows) {
        texts.push_back(row);
        if (!row.description.empty()) texts.push_back({.name = row.name, .text = row.description});
    }
    for (const ControlSpec& row : texts) {
        if (sameEverywhere(row.text)) continue;
        ++looked;
        EXPECT_EQ(shownCaption(row.text, wordsOf(Language::it)).data(), row.text.data()) << row.name;
        for (const LanguageInfo& l : languages()) {
            if (l.language == Language::it) continue;
            const Words& w = wordsOf(l.language);
            const std::string_view shown = shownCaption(row.text, w);
            bool found = false;
            for (std::size_t p = 0; p < phraseCount; ++p)
                found = found || w.phrase(static_cast<Phrase>(p)) == shown;
            EXPECT_TRUE(found) << row.name << " \"" << row.text << "\" left in Italian in " << l.code;
        }
    }
    EXPECT_GE(looked, 19);
}

}  // namespace
}  // namespace melvora

// The help panel of an exercise window: "Ti aiuto ?" after a wrong answer,
// its two answers by key, switch and mouse, the outcome, and the message of
// the third refusal.
#include <optional>

#include "common/keycodes.h"
#include "common/words.h"
#include "record/mistakes.h"
#include "screen/exercisescreen.h"
#include "screen/screenlayout.h"
#include "screen/spokenview.h"

namespace melvora {

// ---- help panel ----

void ExerciseScreen::MostraAiuto() {
    // The outcome and the question in one phrase, lest the one cut the other.
    const Words& words = ports_.aids.words();
    const std::string question = words.said(Phrase::HelpQuestion);
    const std::string phrase =
        v_.lblEsito.empty() ? question
        : v_.explanation.empty()
            ? words.said(Phrase::OutcomeThenHelp, v_.lblEsito, question)
            : words.said(Phrase::OutcomeExplainedThenHelp, v_.lblEsito, v_.explanation, question);
    say(words.spoken(phrase));
    setHelpVisible(true);
    giveFocus(FocusTarget::help(0));
    setKeypadEnabled(false);
}

// S and N answer; ENTER answers with the button in focus.
void ExerciseScreen::Option3_KeyDown(int i, int code) {
    if (!hasControl(FocusTarget::help(i))) return;
    guard_.keyDown(KeyGuard::Frame::Help, [&] {
        const bool yes = code == keys::letter('S') || (code == keys::enter && i == 0);
        const bool no = code == keys::letter('N') || (code == keys::enter && i == 1);
        if (!yes && !no) return false;
        giveFocus(FocusTarget::help(yes ? 0 : 1));
        answerHelp(yes);
        return true;
    });
}

// SPACE, "1" and "2" only move the focus.
void ExerciseScreen::Option3_KeyPress(int i, int character) {
    if (!hasControl(FocusTarget::help(i))) return;
    guard_.keyPress(KeyGuard::Frame::Help, [&] {
        switch (character) {
            case keys::space:
                focusByScanning(FocusTarget::help(i == 0 ? 1 : 0));
                ports_.aids.stepped(i != 0);
                return true;
            case '1':
                giveFocus(FocusTarget::help(0));
                return true;
            case '2':
                giveFocus(FocusTarget::help(1));
                return true;
            default:
                return false;
        }
    });
}

void ExerciseScreen::Option3_KeyUp(int i) {
    if (!hasControl(FocusTarget::help(i))) return;
    guard_.keyUp(KeyGuard::Frame::Help);
    v_.help[static_cast<std::size_t>(i)].value = false;
}

void ExerciseScreen::Option3_MouseDown(int i) {
    if (!hasControl(FocusTarget::help(i))) return;
    // The answer is taken on the press, not on the release.
    giveFocus(FocusTarget::help(i));
    answerHelp(i == 0);
}

void ExerciseScreen::Option3_MouseUp() {
    guard_.mouseUp();
    for (auto& k : v_.help) k.value = false;
}

void ExerciseScreen::showOutcome(bool right) {
    const RecordEvent check = keepCheck(right);  // kept before the pupil sees the outcome
    v_.explanation.clear();
    if (!right && ports_.aids.choices.explainMistakes)
        if (const auto kind = record::mistakeOf(check))
            v_.explanation = record::mistakeSentence(*kind, ports_.aids.words());
    if (right) {
        SuonaApplauso();
        score_.countRight();
        v_.lblEsito = ports_.aids.words().said(Phrase::Right);
        say(v_.lblEsito);
        FineEsercizio();
    } else {
        score_.countWrong();
        v_.lblEsito = ports_.aids.words().said(Phrase::Wrong);
        MostraAiuto();
    }
    AggiornaPunteggio();
}

bool ExerciseScreen::countRefusal() {
    if (refusals_ < Score::maxShort) ++refusals_;
    if (refusals_ < 3) return false;
    refusals_ = 0;
    return true;
}

void ExerciseScreen::showThreeRefusalsMessage() {
    // The message lies over the window: nothing moves behind it.
    messageDuringPress_ = true;
    scan_.pause();
    say(ports_.aids.words().spoken(ports_.aids.words().said(Phrase::ThreeRefusals)));
    ports_.dialogs.information(ports_.aids.words().said(Phrase::ThreeRefusalsTitle),
                               ports_.aids.words().said(Phrase::ThreeRefusals));
    // The switch that brought the message was let go over it, out of this
    // window's hearing: no key is held here any more, and the next press acts.
    // (Under automatic scanning only: there a key still held when the message
    // closes is kept from this window until it is let go.)
    if (scan_.on()) guard_.openAll();
    scan_.resumeAfterModal();
}

}  // namespace melvora

#pragma once
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/controlspec.h"
#include "common/geometry.h"
#include "common/palette.h"
#include "common/ports.h"
#include "common/record.h"
#include "figure/figura.h"
#include "screen/autoscan.h"
#include "screen/exerciseview.h"
#include "screen/keyface.h"
#include "screen/keyguard.h"
#include "screen/score.h"
#include "screen/screenrecord.h"
#include "screen/screenscan.h"

namespace melvora {

// The common part of both exercise windows: score panel, help panel and the
// keypad's conventions (focus colours, scanning, the key-repeat guards, kept
// by a KeyGuard). Each exercise derives from it and supplies what its keys do.
class ExerciseScreen {
public:
    struct Ports {
        Clock& clock;
        Random& random;
        Sound& sound;
        Dialogs& dialogs;
        ExerciseNavigator& navigator;
        std::string programFolder;
        Aids aids = Aids::off();      // the teacher's choices, the voice and the record
        Pacer& pacer = stillPacer();  // the window's pace of automatic scanning
        std::function<bool()> screenReaderRunning = {};
    };
    struct Shape {
        int keyCount;                       // keys Option2(0 .. keyCount-1)
        int scanEnd;                        // SPACE visits keys 0 .. scanEnd-1
        int firstKey;                       // focused when the window becomes active and by a new exercise
        int verificaKey;                    // "Verifica": checks the answer
        int nuovaKey;                       // "Nuova frazione": the next exercise
        int exitKey;                        // back to the start window
        std::vector<int> inertKeys;         // keys inside a frame that is disabled for good
        std::vector<bool> keysEnabled;      // each key's enabled flag in the window's design
        Rect tileTemplate;                  // where the nine tiles are made
        std::vector<std::string> keyWords;  // what each key says when the scan reaches it
        // The row each key stands in, for row-and-column scanning; empty:
        // each key a row of its own. And the keys that count, which keep the
        // highlight after acting, to be pressed again.
        std::vector<int> scanRows = {};
        std::vector<int> countingKeys = {};
        // The switches' scans pass over a key whose press does nothing now
        // (whyIdle), where such a press changes nothing at all.
        bool passOverIdleKeys = false;
    };

    ExerciseScreen(Ports ports, Shape shape);
    virtual ~ExerciseScreen() = default;
    ExerciseScreen(const ExerciseScreen&) = delete;
    ExerciseScreen& operator=(const ExerciseScreen&) = delete;

    const ExerciseView& view() const { return v_; }
    // The focus steps by itself and the switch makes the key in focus act.
    bool automaticScanning() const { return scan_.on(); }
    // Automatic scanning rests after the teacher's rounds without a press.
    bool scanResting() const { return scan_.resting(); }
    const Figura& figura() const { return figura_; }
    const Score& score() const { return score_; }
    int refusals() const { return refusals_; }
    bool closed() const { return closed_; }

    // Window events, routed by the window as the window system would: keys go
    // to the control that has the focus, a mouse press first gives the focus.
    void Activate();
    void Unload();
    void keyDown(int code, int character);
    void keyUp(int code);
    // False: that control takes no click now. `way` is ways::mouse, or
    // ways::dwell when the pointer's rest clicked it.
    bool mousePress(FocusTarget target, unsigned way = ways::mouse);
    void mouseRelease(FocusTarget target);
    bool canTakeFocus(FocusTarget target) const;
    // Whether the window has that control: every entry below ignores an index
    // outside its control array.
    bool hasControl(FocusTarget target) const;
    // One step of automatic scanning: the focus moves on as SPACE moves it,
    // and in the keypad the exit key comes last.
    // True when it took the highlight back to the first key: a new round.
    bool scanStep();
    // Each key's caption as a word, from the keypad's table.
    static std::vector<std::string> captionWords(std::span<const ControlSpec> keypad, int keyCount,
                                                 const Words& words);
    // What each key, or a help button, says when the scan reaches it.
    std::string wordsOf(FocusTarget target) const;
    // The lit row, while scanning by rows highlights a whole row (empty
    // while the highlight is on one key), and its name for a screen reader,
    // from what the voice says of it: "riga: 0 1 2 3".
    const std::vector<FocusTarget>& litRow() const { return rowLit_; }
    std::string litRowName() const;
    // Why key i does nothing now, for its description; empty when it acts.
    std::string whyIdle(int i) const;
    // The same, as a screen reader is told it: nothing for the key whose own
    // press has just acted, while the focus stays on it. The press itself
    // brought the reason (the bar just drawn is why the bar does nothing
    // now); a press of it that does nothing tells it.
    std::string whyIdleTold(int i) const;
    // The newest press of the key in focus that did nothing, in a screen
    // reader's words ("Ora non fa niente: la linea c'\u00e8 gi\u00e0"), and how many
    // such presses there have been: each is told once, as a notice.
    struct IdlePress {
        unsigned count = 0;
        std::string words;
    };
    const IdlePress& idlePress() const { return idlePress_; }

    // The control arrays' handlers. The key's character follows its key-down
    // whatever the key-down did, as the window system sends both: a handler
    // has nothing to tell its caller.
    void Option2_KeyDown(int i, int code);
    void Option2_KeyPress(int i, int character);
    void Option2_KeyUp(int i);
    void Option2_MouseDown(int i);
    void Option2_MouseUp(int i);
    void Option3_KeyDown(int i, int code);
    void Option3_KeyPress(int i, int character);
    void Option3_KeyUp(int i);
    void Option3_MouseDown(int i);
    void Option3_MouseUp();

    // Operations the exercises share.
    void AvviaTempo();
    void AggiornaPunteggio();
    void SuonaApplauso();
    void MostraAiuto();

    // Operations each exercise has, by its own rules.
    virtual void Load() = 0;
    virtual void NuovaFrazione() = 0;
    virtual void VerificaRisposta() = 0;
    virtual void FineEsercizio() = 0;  // a right answer closes the exercise
    virtual void SiSi() = 0;
    virtual void NoNo() = 0;

protected:
    // What key i does when it acts, by a mouse press or by ENTER.
    // "Verifica", "Nuova frazione" and the exit key act the same in every
    // exercise; each exercise's own keys act through ownKeyAction.
    void keyAction(int i);
    virtual void ownKeyAction(int i) = 0;
    // Why one of the exercise's own keys does nothing now; empty when it acts.
    virtual std::string ownWhyIdle(int i) const = 0;
    bool exerciseOver() const;  // the fraction is done with: only "Nuova frazione" and the exit key act
    // The window's keyboard table: runs the action of `code` on focused key i;
    // false when the code is not in the table.
    virtual bool keyboardAction(int i, int code) = 0;
    // The key a keyboard code presses by its own shortcut (a digit, the
    // bar's letter), which acts on it wherever the focus is; -1: none.
    virtual int keyPressedBy(int /*code*/) const { return -1; }
    // What the teacher's record keeps of a check: the exercise fills in its
    // question and the pupil's answer.
    virtual int exerciseNumber() const = 0;
    virtual void describeAnswer(RecordEvent& event) const = 0;

    // Says the words with the voice, when the teacher turned it on.
    void say(const std::string& words);
    void giveFocus(FocusTarget target);  // and show it released
    void setKeyEnabled(int i, bool enabled);
    void setKeypadEnabled(bool enabled);
    void setHelpVisible(bool visible);
    // The check's outcome: a right answer applauds, counts and closes the
    // exercise; a wrong one counts and offers help.
    void showOutcome(bool right);
    bool countRefusal();  // true at the third refusal, which starts the count again
    void resetRefusals() { refusals_ = 0; }
    void showThreeRefusalsMessage();
    void leaveToStartWindow();  // show the start window, then close this one

    Ports ports_;
    ExerciseView v_;
    Score score_;
    Figura figura_;

private:
    void focusByScanning(FocusTarget target);
    // The switch pressed: with rows, a press on a row enters it; true when
    // the key in focus is to act.
    bool switchPressActs();
    void switchActed(FocusTarget actedOn);
    FocusTarget firstHighlight() const;  // where the highlight is as the window opens
    void scanMovedElsewhere();           // the focus moved by a click, a key, the program
    // With the voice, what a press changed of the square, and the answer
    // shown after "SI", in a screen reader's words; a newer press's words
    // cut these off, so that quick presses are heard at their newest.
    std::optional<ExerciseView> viewBeforePress();  // none without the voice
    void sayChanges(const std::optional<ExerciseView>& before);
    void showRow();                      // the highlighted row's keys wear the focus colour
    std::string highlightWords() const;  // the key in focus, or the lit row, as said
    ScreenScan::Usable usable() const {
        return [this](FocusTarget t) { return canTakeFocus(t); };
    }
    KeyFace& face(FocusTarget target);
    const KeyFace& face(FocusTarget target) const;
    bool inert(int i) const;
    void refreshUsable();  // after any change of an enabled or visible flag
    void loseFocus();
    void setValue(FocusTarget target, bool value);
    // The teacher's record: the check kept before its outcome shows, and
    // each reply to "Ti aiuto ?".
    RecordEvent keepCheck(bool right);  // the check as kept
    void answerHelp(bool yes);

    Shape shape_;
    int refusals_ = 0;
    KeyGuard guard_;  // each press of a key acts once; its repeats are not counted as presses
    bool closed_ = false;
    AutoScan scan_;
    ScreenRecord record_;
    ScreenScan order_;
    // The window's scanning order: SPACE's keys, the exit key, the help
    // panel's answers; in rows when the teacher chose rows for switches.
    static ScreenScan scanOrderOf(const Shape& shape, const TeacherChoices& chosen);
    std::vector<FocusTarget> rowLit_;  // the keys wearing the row's focus colour
    bool messageDuringPress_ = false;  // the press brought the three refusals' message
    bool opened_ = false;
    int actedKey_ = -1;  // the key in focus whose own press has just acted
    IdlePress idlePress_;
    void pressEnded(const ExerciseView& before, FocusTarget pressed, bool begins);
    // What a press did, seen once it is over, whichever way it returned.
    struct PressWatch {
        ExerciseScreen& screen;
        const ExerciseView before;
        FocusTarget pressed;  // the key the press was of, if it was of one
        bool begins = true;   // not a held key's repeat
        explicit PressWatch(ExerciseScreen& s) : screen(s), before(s.v_) {}
        ~PressWatch() { screen.pressEnded(before, pressed, begins); }
        PressWatch(const PressWatch&) = delete;
        PressWatch& operator=(const PressWatch&) = delete;
    };
};

}  // namespace melvora

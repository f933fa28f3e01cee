#pragma once
#include <string>
#include <string_view>

#include "common/ports.h"
#include "screen/autoscan.h"

namespace melvora {

// The start window's logic: three buttons worked by mouse, by the digits
// 1 to 3, or by scanning (SPACE moves, ENTER presses); with the teacher's
// aids, by automatic scanning and one switch, with the buttons spoken.
class StartMenu {
public:
    static constexpr int buttonCount = 3;
    // Automatic scanning passes over the menu's entries after the buttons:
    // focus() buttonCount is "Autore", buttonCount + 1 "Istruzioni".
    static constexpr int menuEntryCount = 2;
    static constexpr int autoreEntry = buttonCount;
    static constexpr int istruzioniEntry = buttonCount + 1;

    explicit StartMenu(StartNavigator& navigator, Aids aids = Aids::off())
        : navigator_(navigator), aids_(aids), scan_(aids_) {}
    // A copy answers keys and clicks as the original does, but its focus
    // moves only by them: its automatic scanning has not begun.
    StartMenu(const StartMenu& other)
        : navigator_(other.navigator_),
          aids_(other.aids_),
          scan_(aids_),
          label1_(other.label1_),
          label3_(other.label3_),
          label5_(other.label5_),
          recordProblemShown_(other.recordProblemShown_),
          label3Details_(other.label3Details_),
          focus_(other.focus_),
          keyPressGuard_(other.keyPressGuard_) {}
    StartMenu& operator=(const StartMenu&) = delete;

    void Load();
    const std::string& label1() const { return label1_; }
    // The bottom bar: a settings problem, and where to read it all, said
    // once, until the window is first left.
    const std::string& label3() const { return label3_; }
    const std::string& label5() const { return label5_; }
    // The teacher's record could not be kept: the first problem takes the
    // bottom bar and stays there; later ones are not shown.
    void ShowRecordProblem(const std::string& text);
    // The problems themselves, for whoever points at the bar or reads it
    // with a screen reader.
    const std::string& label3Details() const { return label3Details_; }
    int focus() const { return focus_; }
    // The menu entry the scan has reached, 0 or 1 in the menu's order, or -1.
    int focusedMenuEntry() const { return focus_ >= buttonCount ? focus_ - buttonCount : -1; }
    // What the voice says when the scan reaches button or entry i: a few
    // words, so that a pupil who listens hears each name before the next.
    static std::string_view spokenName(int i);

    // Events routed by the window as the window system would deliver them.
    void keyDown(int code, int character);
    void keyUp(int code);
    void tab(bool backwards);
    void mouseClick(int i);
    void menuAutore();
    void menuIstruzioni();
    void QueryUnload();
    void Shown();   // the window is on the screen: automatic scanning starts afresh
    void Hidden();  // and when it is not, nothing moves
    void scanStep();

    // Whether the window has button i: every entry ignores any other index.
    static constexpr bool hasButton(int i) { return i >= 0 && i < buttonCount; }

    // The buttons' handlers; the key's character follows its key-down
    // whatever the key-down did.
    void Command1_Click(int i);
    void Command1_KeyDown(int i, int code);
    void Command1_KeyPress(int i, int character);
    void Command1_KeyUp(int i);

private:
    void focusByScanning(int i);
    void whileModal(void (StartNavigator::*open)());
    // The button that takes the keys: with a menu entry highlighted, the
    // digits still choose a button as from any of them.
    int keyTarget() const { return hasButton(focus_) ? focus_ : 0; }

    StartNavigator& navigator_;
    Aids aids_;
    AutoScan scan_;
    std::string label1_;
    std::string label3_;
    std::string label5_;
    bool recordProblemShown_ = false;
    std::string label3Details_;
    int focus_ = 0;
    bool keyPressGuard_ = false;
};

}  // namespace melvora

#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/aids.h"
#include "common/ports.h"
#include "screen/keypad.h"

namespace melvora {

// What "Chi sei?" may ask of the program around it.
class PupilNavigator {
public:
    virtual ~PupilNavigator() = default;
    // The pupil said who they are: their profile applies from now on.
    virtual void pupilChosen(const std::string& pupil) = 0;
    virtual void endProgram() = 0;
};

// What "Chi sei?" shows and says, copied onto its widgets after every event.
struct PupilView {
    static constexpr int nameKeys = 8;
    std::array<std::string, nameKeys> names{};  // this page's names; empty: the key is not shown
    bool moreShown = false;                     // "Altri nomi": there is more than one page
    std::string page;                           // "pagina 1 di 3", or empty with one page
    int focusedKey = 0;                         // a name key 0..7, or PupilPicker::moreKey
    // The focus steps by itself and the switch presses: a switch still held
    // from before acts here only once let go.
    bool automaticScanning = false;
    std::string said;  // the words last given to the voice, empty before any
    bool operator==(const PupilView&) const = default;
};

// The window that opens the program on a machine shared by a class: the
// names of the pupils with a profile, in pages of eight, worked by mouse, by
// the digits 1 to 9, by scanning (SPACE moves, ENTER presses) and with the
// class's ways in (automatic scanning and a switch, two switches, dwell, the
// voice), all through its keypad.
class PupilPicker {
public:
    static constexpr int nameKeys = PupilView::nameKeys;
    static constexpr int moreKey = nameKeys;  // "Altri nomi", after the names
    static constexpr int keyCount = nameKeys + 1;

    // The pupils in the order shown; the window's own pacer steps the focus
    // under automatic scanning.
    PupilPicker(PupilNavigator& navigator, std::vector<std::string> pupils, Aids aids = Aids::off(),
                Pacer& pacer = stillPacer());
    PupilPicker(const PupilPicker&) = delete;
    PupilPicker& operator=(const PupilPicker&) = delete;

    PupilView view() const;
    int pageCount() const;
    int page() const { return page_; }
    int focus() const { return keypad_.focus(); }
    bool resting() const { return keypad_.resting(); }
    // A name is chosen (and told, or told once its key is let go): nothing more acts.
    bool chosen() const { return chosen_; }
    // Whether key i is on the window now: a name of this page, or "Altri nomi"
    // when there are other pages.
    bool shown(int i) const;
    // What the voice says when the focus reaches key i.
    std::string spokenName(int i) const;

    // Events routed by the window.
    void keyDown(int code, int character);
    void keyUp(int code);
    void tab(bool backwards);
    void mouseClick(int i);
    bool scanStep();  // true when the highlight is back at the first key
    void Shown();     // the window is on the screen: automatic scanning starts
    void Hidden();    // and when it is not, nothing moves
    void QueryUnload();

private:
    int namesOnPage() const;
    // A key's press names the pupil once the key is let go (`byKey`), so
    // that nothing of it reaches the windows that follow.
    void press(int i, int byKey = 0);
    void turnPage();

    PupilNavigator& navigator_;
    std::vector<std::string> pupils_;
    Aids aids_;
    int page_ = 0;
    Keypad keypad_;
    bool chosen_ = false;     // one name is chosen, once
    std::string chosenName_;  // told once the key that chose it is let go
    int chosenByKey_ = 0;
};

}  // namespace melvora

#pragma once
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "common/aids.h"
#include "common/ports.h"
#include "platform/qtpacer.h"
#include "platform/topwindow.h"
#include "screen/exercisescreen.h"
#include "screen/programports.h"
#include "screen/screenlayout.h"
#include "screen/spokenview.h"

class QLabel;

namespace melvora {

class KeyWidget;
class Notice;
class QtInput;
class PictureObject;
class RowObject;
class TileWidget;

// The Qt side shared by both exercise windows: builds the common screen, the
// tiles and the keypad from their tables, routes events to the logic and
// copies the logic's view onto the widgets after every event.
class QtExerciseWindow : public TopWindow, public Dialogs, public ExerciseNavigator {
    Q_OBJECT
public:
    using MakeLogic = std::unique_ptr<ExerciseScreen> (*)(ExerciseScreen::Ports);
    template <class Logic>
    static std::unique_ptr<ExerciseScreen> make(ExerciseScreen::Ports ports) {
        return std::make_unique<Logic>(std::move(ports));
    }

    // Builds the common screen, the keypad and the tiles from their tables,
    // makes the logic, loads it and shows its view.
    QtExerciseWindow(const screenlayout::Variant& variant, std::span<const ControlSpec> keypad,
                     ProgramPorts ports, MakeLogic makeLogic);
    ~QtExerciseWindow() override;

    ExerciseScreen& logic() const { return *logic_; }
    void mirror();

    KeyWidget* keyWidget(int i) const { return keys_[static_cast<std::size_t>(i)]; }
    KeyWidget* helpWidget(int i) const { return help_[static_cast<std::size_t>(i)]; }
    TileWidget* tileWidget(int k) const { return tiles_[static_cast<std::size_t>(k - 1)]; }
    PictureObject* squareObject() const { return square_; }
    Notice* notice() const { return notice_; }
    // Dwell, the switches and their timings, when the teacher chose them.
    QtInput* input() const { return input_; }

    // Dialogs
    void information(const std::string& title, const std::string& text) override;
    // ExerciseNavigator
    void showStartWindow() override;
    void closeThisWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Shown;  // the labels, lines and frames the view is copied onto

    void wireKey(KeyWidget* w, FocusTarget target);
    void mirrorForScreenReaders(const ExerciseView& v);
    void announce(const ExerciseView& v);  // what changed since screen readers were last told
    // The notice of what changed since screen readers were last told; the
    // words the focus change carries are kept in telling_.
    std::string tellingNow(const ExerciseView& v);
    // Whether the control's last press was taken by the logic, so that its
    // release goes there too.
    bool& pressTaken(FocusTarget target);

    ProgramPorts ports_;
    QtPacer pacer_;
    std::unique_ptr<ExerciseScreen> logic_;
    std::unique_ptr<Shown> shown_;
    std::vector<KeyWidget*> keys_;
    std::array<KeyWidget*, 2> help_{};
    std::array<TileWidget*, 9> tiles_{};
    std::deque<bool> keyPressTaken_;  // not a vector: each flag has a place of its own
    std::array<bool, 2> helpPressTaken_{};
    PictureObject* square_ = nullptr;
    Notice* notice_ = nullptr;
    std::array<RowObject*, 2> rows_{};  // the lit row as screen readers find it, and the row before
    std::size_t litRow_ = 0;
    unsigned idleTold_ = 0;                 // the presses that did nothing told so far
    QLabel* restNote_ = nullptr;            // over the keypad while automatic scanning rests
    ExerciseView announced_;                // the view as screen readers were last told of it
    FocusTelling telling_;                  // what the focus change carries, kept while it stays
    std::string helpCaption_;               // the help panel's own name
    std::string task_;                      // the window's task line, said once as it opens
    std::vector<QString> keyDescriptions_;  // what each key does, from its table
    QtInput* input_ = nullptr;
    bool activated_ = false;
    bool announcedOnce_ = false;
    bool openingHeld_ = false;  // the opening waits once for the window to become active
    bool boxOpen_ = false;      // a message lies over the window and holds the focus
};

}  // namespace melvora

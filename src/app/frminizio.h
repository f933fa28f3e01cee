#pragma once
#include <array>

#include "app/startmenu.h"
#include "platform/qtpacer.h"
#include "platform/topwindow.h"

class QAction;
class QLabel;

namespace melvora {

class KeyWidget;

// The start window: title, illustration, the three choices and the menu.
class frmInizio final : public TopWindow {
    Q_OBJECT
public:
    // With the teacher's aids the program made for every window.
    explicit frmInizio(StartNavigator& navigator, const Aids& aids = Aids::off());

    StartMenu& menu() { return menu_; }
    KeyWidget* button(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
    // The menu's entries in their order: "Autore", "Istruzioni".
    QAction* menuEntry(int i) const { return entries_[static_cast<std::size_t>(i)]; }
    QWidget* menuEntryRing() const { return entryRing_; }
    void mirror();
    // The teacher's record could not be kept: told once, in the bottom bar.
    void showRecordProblem(const std::string& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QtPacer pacer_;
    StartMenu menu_;
    void mirrorMenuEntry(int entry);

    QLabel* label1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label5_ = nullptr;
    std::array<KeyWidget*, StartMenu::buttonCount> buttons_{};
    std::array<QAction*, StartMenu::menuEntryCount> entries_{};
    QWidget* entryRing_ = nullptr;  // the focus ring over the menu entry the scan has reached
    int ringedEntry_ = -1;
};

}  // namespace melvora

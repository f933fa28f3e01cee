#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/pupilpicker.h"
#include "platform/qtpacer.h"
#include "platform/topwindow.h"

class QLabel;

namespace melvora {

class KeyWidget;

// "Chi sei?": the first window on a machine a class shares, whose keys are
// the names of the pupils with a profile.
class FrmChiSei final : public TopWindow {
    Q_OBJECT
public:
    // With the machine's own aids: the pupil's are known only once chosen.
    FrmChiSei(PupilNavigator& navigator, std::vector<std::string> pupils, const Aids& aids = Aids::off());

    PupilPicker& picker() { return picker_; }
    // Name key 0 to 7, or PupilPicker::moreKey for "Altri nomi".
    KeyWidget* key(int i) const { return keys_[static_cast<std::size_t>(i)]; }
    void mirror();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QtPacer pacer_;
    PupilPicker picker_;
    QLabel* page_ = nullptr;
    std::array<KeyWidget*, PupilPicker::keyCount> keys_{};
};

}  // namespace melvora

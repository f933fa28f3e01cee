// A key pressed by assistive software, through its press action, does what a
// mouse click on it does, and nothing while it cannot be used: a key that is
// disabled, one whose frame is disabled, or any key of a window behind the
// three-refusals message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise2/frmoperativo2.h"
#include "platform/keywidget.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

using K = Exercise2::Key;

class PressAction : public ::testing::Test {
protected:
    void SetUp() override {
        w = openExercise<frmOperativo2>(*program, 2, K::PartiPiu);
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override { program.reset(); }
    int parts() const {
        int shown = 0;
        for (const Parte& p : w->logic().view().tiles) shown += p.visible;
        return shown;
    }
    void press(int k) { w->keyWidget(k)->click(); }

    std::unique_ptr<QtProgram> program = std::make_unique<QtProgram>();
    frmOperativo2* w = nullptr;
};

TEST_F(PressAction, ActsAsAClickAndLeavesTheKeyReleased) {
    press(K::PartiPiu);
    EXPECT_EQ(parts(), 2);
    EXPECT_FALSE(w->keyWidget(K::PartiPiu)->lookPressed());
    press(K::ColoratePiu);
    EXPECT_EQ(QApplication::focusWidget(), w->keyWidget(K::ColoratePiu))
        << "the press gave the key the focus";
    EXPECT_EQ(w->exercise().contaColorate(), 1);
}

TEST_F(PressAction, DoesNothingOnAKeyThatCannotBeUsed) {
    const ExerciseView before = w->logic().view();
    press(K::Verifica);             // disabled until a part is coloured
    press(K::CaptionDenominatore);  // in a frame disabled for good
    w->helpWidget(0)->click();      // the help panel is hidden
    EXPECT_EQ(w->logic().view(), before);
}

TEST_F(PressAction, DoesNothingBehindTheThreeRefusalsMessage) {
    bool frozen = false;
    for (int refusal = 1; refusal <= 3; ++refusal) {
        press(K::ColoratePiu);
        press(K::Verifica);
        ASSERT_TRUE(w->logic().view().helpVisible) << "refusal " << refusal;
        if (refusal < 3) {
            w->helpWidget(1)->click();  // NO
            continue;
        }
        auto box = whenModal([&](QWidget* m) {
            const ExerciseView behind = w->logic().view();
            press(K::PartiPiu);
            w->helpWidget(0)->click();
            frozen = w->logic().view() == behind;
            m->close();
        });
        w->helpWidget(1)->click();  // the third NO brings the message
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->seen && !QApplication::activeModalWidget(); }, 6000));
    }
    EXPECT_TRUE(frozen) << "a key behind the message acted";
}

}  // namespace
}  // namespace melvora

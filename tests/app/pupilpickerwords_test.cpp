// "Chi sei?" in the machine's language: the question, "Altri nomi" and the
// page are said and shown in it; the pupils' names stay as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/pupilpicker.h"
#include "common/keycodes.h"
#include "fakes/fakevoicepacer.h"

namespace melvora {
namespace {

// Opens the picker once for each language and checks that the question, the page and the words for
// more names are in that language, while the pupil's name stays as written. Each round builds its
// own voice and picker, so words said in one language cannot satisfy the next. The navigator does
// nothing because no name is chosen here.
struct NoPupilNavigator : PupilNavigator {
    void pupilChosen(const std::string&) override {}
    void endProgram() override {}
};

TEST(PupilPickerWords, TheQuestionAndThePagesInTheMachinesLanguage) {
    struct Case {
        const char* language;
        const char* question;
        const char* more;
        const char* page;
    };
    for (const Case& c : {Case{"it", "chi sei? Anna", "altri nomi", "pagina 1 di 2"},
                          Case{"en", "who are you? Anna", "more names", "page 1 of 2"},
                          Case{"uk", "хто ти? Anna", "інші імена", "сторінка 1 з 2"},
                          Case{"zh", "你是谁？Anna", "更多名字", "页码：1，总页数：2"}}) {
        SCOPED_TRACE(c.language);
        NoPupilNavigator navigator;
        RecordingVoice voice;
        TeacherChoices choices;
        choices.voice = true;
        choices.language = c.language;
        std::vector<std::string> names{"Anna"};
        // Anna and B2 to B9 make nine names, one more than a page holds. With eight there would be
        // a single page, with no page words and no key for more names.
        for (int i = 2; i <= 9; ++i) names.push_back("B" + std::to_string(i));
        PupilPicker picker(navigator, names, Aids{choices, voice});
        picker.Shown();
        ASSERT_FALSE(voice.said.empty());
        EXPECT_EQ(voice.said.front(), c.question);
        EXPECT_EQ(picker.view().page, c.page);
        EXPECT_EQ(picker.view().names[0], "Anna");
        // The digit only moves the focus, which makes the voice say the key's words; the page is
        // not turned.
        picker.keyDown(keys::digit(9), '9');  // "Altri nomi" in focus
        picker.keyUp(keys::digit(9));
        EXPECT_NE(std::find(voice.said.begin(), voice.said.end(), c.more), voice.said.end());
    }
}

}  // namespace
}  // namespace melvora

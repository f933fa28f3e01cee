#include "platform/controls.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/keywidget.h"
#include "platform/surfacewidget.h"

namespace melvora {
namespace {

// A window finds its controls once, by name, when it is built: a name that is
// missing, or names a control of another kind, stops the building with a
// message that names it, instead of a null widget found later.
TEST(Controls, AControlMissingOrOfAnotherKindFailsNamingIt) {
    SurfaceWidget client(nullptr, Qt::white);
    Controls controls(&client);
    constexpr std::array rows{
        ControlSpec{.name = "Frame4", .kind = ControlKind::Frame, .rect = {0, 0, 3000, 3000}},
        ControlSpec{.name = "lblEsito", .kind = ControlKind::Label, .rect = {0, 0, 900, 300}},
        ControlSpec{.name = "Option2(0)",
                    .kind = ControlKind::OptionKey,
                    .container = "Frame4",
                    .rect = {15, 15, 900, 600},
                    .text = "0"},
        ControlSpec{
            .name = "Line1", .kind = ControlKind::Line, .from = {0, 0}, .to = {600, 0}, .lineWidth = 1},
    };
    controls.build(rows);
    EXPECT_EQ(controls.label("lblEsito")->objectName(), QStringLiteral("lblEsito"));
    EXPECT_EQ(controls.key("Option2(0)")->parentWidget(), controls.surface("Frame4"));
    EXPECT_EQ(controls.line("Line1").surface, &client);
    EXPECT_EQ(controls.surface(""), &client);

    struct Case {
        std::string name;
        std::function<void()> find;
    };
    const std::vector<Case> cases{
        {"lblRisultato1", [&] { controls.label("lblRisultato1"); }},
        {"Option2(1)", [&] { controls.key("Option2(1)"); }},
        {"Frame1", [&] { controls.surface("Frame1"); }},
        {"Line9", [&] { controls.line("Line9"); }},
        {"fraAiuto", [&] { controls.widget("fraAiuto"); }},
        {"lblEsito", [&] { controls.key("lblEsito"); }},        // a label, not a key
        {"Option2(0)", [&] { controls.label("Option2(0)"); }},  // a key, not a label
        {"lblEsito", [&] { controls.surface("lblEsito"); }},    // a label, not a frame
        {"Frame4", [&] { controls.line("Frame4"); }},           // a frame, not a line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.find();
            ADD_FAILURE() << "found";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
    // A row whose container is missing fails the same way.
    constexpr std::array orphan{ControlSpec{.name = "Option3(0)",
                                            .kind = ControlKind::OptionKey,
                                            .container = "fraAiuto",
                                            .rect = {0, 0, 600, 600}}};
    try {
        controls.build(orphan);
        ADD_FAILURE() << "built";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("fraAiuto"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace melvora

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <cstdio>
#include <string>
#include <vector>

#include "app/teachersettings.h"
#include "common/teacherchoices.h"
#include "platform/programstyle.h"
#include "platform/screenfit.h"

namespace melvora {
// The teacher's options given to this run (--scala 1.5 after the test
// options), read and taken the way the program takes them.
TeacherChoices& testRunChoices() {
    static TeacherChoices choices;
    return choices;
}
// The desktop's own colours, as its theme gave them before the program took its own.
QPalette& desktopColours() {
    static QPalette colours;
    return colours;
}
}  // namespace melvora

// The window tests need one QApplication for all of them, made before any
// widget. The start window alone decides when the program ends, so closing
// its last window must not end the test run.
int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    std::vector<std::string> options(argv + 1, argv + argc);
    const auto line = melvora::settings::parseCommandLine(options);
    if (!line.error.empty()) {
        std::fprintf(stderr, "window_tests: %s\n", line.error.c_str());
        return 2;
    }
    melvora::testRunChoices() = melvora::settings::choose(line.given, {}).choices;
    melvora::takeTeachersScale(melvora::testRunChoices().scalePercent);
    melvora::takeScaleBelowOne();
    QApplication app(argc, argv);
    melvora::desktopColours() = QApplication::palette();
    melvora::useProgramColours();
    QApplication::setApplicationName(QStringLiteral("MELVORA"));
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}

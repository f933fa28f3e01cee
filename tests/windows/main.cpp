#include <gtest/gtest.h>

#include <QApplication>

#include "platform/screenfit.h"

// The window tests need one QApplication for all of them, made before any
// widget. The start window alone decides when the program ends, so closing
// its last window must not end the test run.
int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    melvora::takeScaleBelowOne();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MELVORA"));
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}

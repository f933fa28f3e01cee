#include <QApplication>
#include <QIcon>

#include "app/qtprogram.h"
#include "platform/programfolder.h"
#include "platform/screenfit.h"

int main(int argc, char* argv[]) {
    melvora::takeScaleBelowOne();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MELVORA"));
    QIcon icon;
    const QString folder = QCoreApplication::applicationDirPath();
    for (const char* name : {"melvora.png", "melvora-64.png", "melvora-128.png", "melvora-256.png"})
        icon.addFile(folder + QLatin1Char('/') + QLatin1String(name));
    QApplication::setWindowIcon(icon);
    QApplication::setQuitOnLastWindowClosed(false);  // the start window decides when the program ends

    melvora::Program program;
    program.start();
    return app.exec();
}

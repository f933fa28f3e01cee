#include "app/qtteacher.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/frminsegnante.h"
#include "app/readchoices.h"
#include "platform/displayguard.h"

namespace melvora {

int runTeacherWindow(int& argc, char* argv[], const ProgramStart& line) {
    DisplayGuard guard(line.platform, line.display);
    QApplication app(argc, argv);
    guard.connected();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.melvora.Melvora.Insegnante"));
    // The folder chooser's own words in Italian, when Qt's translations are there.
    QTranslator qtWords;
    if (qtWords.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtWords);

    auto desk = std::make_unique<TeacherDesk>(settings::readSettingsFiles(settingsFilesHere()), placesHere(),
                                              line.choices.recordFolder);
    FrmInsegnante window(std::move(desk), launcherPlacesHere());
    window.present();
    return app.exec();
}

}  // namespace melvora

#include "app/qtteacher.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

#include "app/frminsegnante.h"
#include "app/lastclass.h"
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

    // The class named by --registro or the settings files, else the one
    // chosen here last time.
    const std::string memory = lastclass::fileOf(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    const std::string classFolder =
        line.choices.recordFolder.empty() ? lastclass::read(memory) : line.choices.recordFolder;
    auto desk = std::make_unique<TeacherDesk>(settings::readSettingsFiles(settingsFilesHere()), placesHere(),
                                              classFolder);
    FrmInsegnante window(std::move(desk), launcherPlacesHere(), memory);
    window.present();
    return app.exec();
}

}  // namespace melvora

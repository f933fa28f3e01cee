#include "app/qtlauncherplaces.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "app/launcherentry.h"
#include "platform/programfolder.h"

namespace melvora {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The desktop folder as this user's desktop names it; a missing or stuck
// xdg-user-dir is no desktop named.
std::string xdgUserDirDesktop() {
    QProcess p;
    p.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    if (!p.waitForFinished(2000)) {
        p.kill();
        p.waitForFinished(500);
        return {};
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
               ? p.readAllStandardOutput().toStdString()
               : std::string();
}

}  // namespace

LauncherPlaces launcherPlacesHere() {
    LauncherPlaces places;
    places.program = QCoreApplication::applicationFilePath();
    // Installed, the icon theme holds the program's icon; from the build
    // folder, the launcher names the icon beside the program.
    const QString themed =
        QFileInfo(places.program).absolutePath() + "/../share/icons/hicolor/128x128/apps/melvora.png";
    places.icon = QFileInfo::exists(themed) ? QStringLiteral("melvora")
                                            : qs(programFolder()) + QStringLiteral("/melvora-128.png");
    const QByteArray home = qgetenv("HOME");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    places.applications = qs(launcher::applicationsFolder(
        qEnvironmentVariableIsSet("XDG_DATA_HOME") ? dataHome.constData() : nullptr, home.constData()));
    if (const auto desktop = launcher::desktopFolder(xdgUserDirDesktop(), home.toStdString()))
        places.desktop = qs(*desktop);
    return places;
}

}  // namespace melvora

#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace melvora {

namespace {

// The executable's folder. Before the application object exists, Qt cannot
// say; on Linux the kernel can, and it is where Qt itself would look.
QString executableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

}  // namespace

std::string programFolder() {
    const QDir here(executableFolder());
    QString folder = here.path();
    if (!QFileInfo::exists(here.filePath(QStringLiteral("Applause.wav")))) {
        const QString installed = QDir::cleanPath(here.filePath(QStringLiteral(MELVORA_BIN_TO_DATA)));
        if (QFileInfo::exists(installed + QStringLiteral("/Applause.wav"))) folder = installed;
    }
    // Only the root folder comes with a separator at its end; appending
    // "/Applause.wav" to the bare name still finds the file there.
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder.toStdString();
}

}  // namespace melvora

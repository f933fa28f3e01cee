#include "platform/programfolder.h"

#include <QCoreApplication>

namespace melvora {

std::string programFolder() {
    QString folder = QCoreApplication::applicationDirPath();
    // Only the root folder comes with a separator at its end; appending
    // "/Applause.wav" to the bare name still finds the file there.
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder.toStdString();
}

}  // namespace melvora

#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

namespace melvora {

// The program's own pictures (PNG files). They are read straight through
// libpng (the library Qt reads PNG files with): Qt's image reader would first
// load every image-format plugin installed to ask each one whether it knows
// the file, which costs milliseconds at start-up and memory, for pictures
// whose format is known.
//
// readPicturesAhead() reads them on a worker thread from the moment the
// program starts, while Qt connects to the display; picture() then hands
// out what was read, waiting for it if need be, or reads a file it was not
// given. Both give a null image for a file that cannot be read.
void readPicturesAhead(const QStringList& paths);
QImage picture(const QString& path);

// Reads one PNG file now.
QImage readPng(const QString& path);

}  // namespace melvora

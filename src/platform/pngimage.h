#pragma once
#include <QImage>
#include <QString>

namespace melvora {

// Reads one of the program's own pictures (a PNG file) now, straight
// through libpng (the library Qt reads PNG files with): Qt's image reader
// would first load every image-format plugin installed to ask each one
// whether it knows the file, which costs milliseconds at start-up and
// memory, for pictures whose format is known. A null image for a file that
// cannot be read. Safe on a worker thread before QApplication exists (see
// platform/startahead.h, which reads the pictures ahead).
QImage readPng(const QString& path);

}  // namespace melvora

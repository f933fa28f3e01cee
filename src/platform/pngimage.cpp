#include "platform/pngimage.h"

#include <png.h>

#include <fstream>
#include <iterator>

namespace melvora {

QImage readPng(const QString& path) {
    // A plain file read, not a QFile: this runs on the read-ahead thread
    // before QApplication exists, where no Qt object may be made (see
    // platform/startahead.h).
    std::ifstream file(path.toStdString(), std::ios::binary);
    if (!file) return {};
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.good() && !file.eof()) return {};

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return {};
    // Pictures without transparency are read as they are stored: no alpha
    // channel to add, nothing to convert.
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height),
                 alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const bool read =
        !image.isNull() && png_image_finish_read(&png, nullptr, image.bits(),
                                                 static_cast<png_int_32>(image.bytesPerLine()), nullptr);
    png_image_free(&png);
    return read ? image : QImage();
}

}  // namespace melvora

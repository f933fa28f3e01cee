#include "platform/pngimage.h"

#include <png.h>

#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace melvora {

namespace {

struct ReadAhead {
    std::mutex mutex;
    std::map<QString, std::shared_future<QImage>> pictures;
};

ReadAhead& readAhead() {
    static ReadAhead r;
    return r;
}

}  // namespace

QImage readPng(const QString& path) {
    // A plain file read, not a QFile: this runs on the read-ahead thread
    // before QApplication exists, and the first thread that makes a Qt object
    // becomes Qt's main thread for good; a program started that way answers
    // nothing, not even its close box.
    std::ifstream file(path.toStdString(), std::ios::binary);
    if (!file) return {};
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.good() && !file.eof()) return {};

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return {};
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

void readPicturesAhead(const QStringList& paths) {
    auto all = std::make_shared<std::vector<std::pair<QString, std::promise<QImage>>>>();
    {
        ReadAhead& r = readAhead();
        const std::lock_guard lock(r.mutex);
        for (const QString& p : paths) {
            if (r.pictures.count(p)) continue;
            all->emplace_back(p, std::promise<QImage>());
            r.pictures.emplace(p, all->back().second.get_future().share());
        }
    }
    if (all->empty()) return;
    std::thread([all] {
        for (auto& [path, promise] : *all) promise.set_value(readPng(path));
    }).detach();
}

QImage picture(const QString& path) {
    std::shared_future<QImage> ahead;
    {
        ReadAhead& r = readAhead();
        const std::lock_guard lock(r.mutex);
        const auto it = r.pictures.find(path);
        if (it != r.pictures.end()) ahead = it->second;
    }
    return ahead.valid() ? ahead.get() : readPng(path);
}

}  // namespace melvora

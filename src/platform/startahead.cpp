/*
 * Reads PNG files on a detached worker thread and hands each image over through a shared future
 * kept by path. begin() enters the futures in the map before that worker starts, so a later
 * picture() finds an entry even for a file not yet reached, and waits for it. The start of
 * fontconfig and the font list run on threads of their own and leave nothing in the map.
 */
#include "platform/startahead.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/pngimage.h"

namespace melvora::startahead {

namespace {

struct Pictures {
    std::mutex mutex;
    std::map<QString, std::shared_future<QImage>> ahead;
};

Pictures& pictures() {
    static Pictures p;
    return p;
}

void readPicturesAhead(const QStringList& paths) {
    auto all = std::make_shared<std::vector<std::pair<QString, std::promise<QImage>>>>();
    {
        Pictures& p = pictures();
        const std::lock_guard lock(p.mutex);
        for (const QString& path : paths) {
            // This also drops a path repeated within one list: its first occurrence is already in
            // the map.
            if (p.ahead.count(path)) continue;
            all->emplace_back(path, std::promise<QImage>());
            p.ahead.emplace(path, all->back().second.get_future().share());
        }
    }
    if (all->empty()) return;
    std::thread([all] {
        for (auto& [path, promise] : *all) promise.set_value(readPng(path));
    }).detach();
}

void readFontConfigurationAhead() {
    static std::once_flag started;
    // fontconfig's start is thread-safe: a caller that comes first loads the
    // same configuration itself and the worker's copy is dropped.
    std::call_once(started, [] { std::thread([] { FcInit(); }).detach(); });
}

}  // namespace

void begin(const QStringList& paths) {
    readPicturesAhead(paths);
    readFontConfigurationAhead();
}

std::future<void> readFontListAhead() {
    return std::async(std::launch::async, [] { QFontDatabase::families(); });
}

QImage picture(const QString& path) {
    // The future is copied out under the lock and waited for after it, so a slow picture does not
    // block other callers.
    std::shared_future<QImage> ahead;
    {
        Pictures& p = pictures();
        const std::lock_guard lock(p.mutex);
        const auto it = p.ahead.find(path);
        if (it != p.ahead.end()) ahead = it->second;
    }
    return ahead.valid() ? ahead.get() : readPng(path);
}

}  // namespace melvora::startahead

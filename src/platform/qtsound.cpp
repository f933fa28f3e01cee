#include "platform/qtsound.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace melvora {

namespace {

constexpr const char* moduleFile = "melvora-sound.so";

bool loadModule(const QString& path) {
    QPluginLoader loader(path);
    return loader.load();
}

}  // namespace

QString soundModulePath() {
    const QDir here(QCoreApplication::applicationDirPath());
    const QString beside = here.filePath(QLatin1String(moduleFile));
    if (QFileInfo::exists(beside)) return beside;
    return QDir::cleanPath(
        here.filePath(QStringLiteral(MELVORA_BIN_TO_MODULES "/") + QLatin1String(moduleFile)));
}

QtSound::QtSound(QString modulePath, QObject* parent) : QObject(parent), modulePath_(std::move(modulePath)) {}

QtSound::~QtSound() {
    player_.reset();
    if (loading_.valid()) loading_.wait();
}

void QtSound::prepare() {
    if (loaded_ || loading_.valid()) return;
    // Mapping the libraries is the long part, and it needs no Qt object: a
    // worker thread does it while the window stays responsive.
    loading_ = std::async(std::launch::async, [this, path = modulePath_] {
        const bool ok = loadModule(path);
        QMetaObject::invokeMethod(this, &QtSound::finishLoading, Qt::QueuedConnection);
        return ok;
    });
}

SoundModule* QtSound::module() {
    finishLoading();
    return module_;
}

void QtSound::finishLoading() {
    if (loaded_) return;
    loaded_ = true;
    if (loading_.valid()) loading_.wait();
    QPluginLoader loader(modulePath_);
    module_ = qobject_cast<SoundModule*>(loader.instance());
    if (!module_) {
        qWarning("melvora: no sound, the alert plays instead: %s", qPrintable(loader.errorString()));
        return;
    }
    player_ = module_->createFilePlayer();
    player_->prepare();
}

void QtSound::playAsync(const std::string& path) {
    if (module()) {
        player_->play(QString::fromStdString(path));
    } else {
        QApplication::beep();
    }
}

}  // namespace melvora

/*
 * Hands sound requests to a SoundLink living on a worker thread. Each request is posted as a
 * queued call and returns before the work is done; those made from one thread reach the link in
 * order. The link's signals come back as the service's own. Once close() has let go of the link,
 * further requests do nothing.
 */
#include "platform/soundservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "platform/soundlink.h"

namespace melvora {

namespace {
constexpr const char* helperFile = "melvora-sound";
}  // namespace

QString soundHelperPath() {
    const QDir here(QCoreApplication::applicationDirPath());
    const QString beside = here.filePath(QLatin1String(helperFile));
    if (QFileInfo::exists(beside)) return beside;
    // Returned without a check, so the path may name no file.
    return QDir::cleanPath(
        here.filePath(QStringLiteral(MELVORA_BIN_TO_MODULES "/") + QLatin1String(helperFile)));
}

SoundService::SoundService(QString helperPath, QObject* parent) : QObject(parent) {
    // Neither object gets a parent: Qt won't move a link that has one, and a thread owned by the
    // service would be destroyed with it, even while running.
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("melvora-sound"));
    link_ = new SoundLink(std::move(helperPath));
    link_->moveToThread(thread_);
    connect(link_, &SoundLink::alert, this, &SoundService::alert);
    connect(link_, &SoundLink::heard, this, &SoundService::heard);
    connect(link_, &SoundLink::said, this, &SoundService::said);
    thread_->start();
}

SoundService::~SoundService() {
    close();
    if (thread_->wait(1500)) {
        delete thread_;
    }  // a thread that hangs is left to the program's end
}

void SoundService::prepare() {
    if (!link_) return;
    // The call keeps its own copy of the pointer, since close() may clear link_ before it runs.
    QMetaObject::invokeMethod(
        link_, [l = link_] { l->prepare(); }, Qt::QueuedConnection);
}

void SoundService::playFile(const QString& path) {
    if (!link_) return;
    QMetaObject::invokeMethod(
        link_, [l = link_, path] { l->playFile(path); }, Qt::QueuedConnection);
}

void SoundService::speak(unsigned number, int rate, QByteArray samples) {
    if (!link_) return;
    QMetaObject::invokeMethod(
        link_, [l = link_, number, rate, samples = std::move(samples)] { l->speak(number, rate, samples); },
        Qt::QueuedConnection);
}

void SoundService::hush() {
    if (!link_) return;
    QMetaObject::invokeMethod(
        link_, [l = link_] { l->hush(); }, Qt::QueuedConnection);
}

void SoundService::stepTone(bool roundBegins) {
    if (!link_) return;
    QMetaObject::invokeMethod(
        link_, [l = link_, roundBegins] { l->stepTone(roundBegins); }, Qt::QueuedConnection);
}

void SoundService::close() {
    if (!link_) return;
    SoundLink* link = link_;
    // Cleared first, so the destructor's close() after an explicit one returns at once.
    link_ = nullptr;
    link->disconnect(this);
    // Queued behind the requests already posted, which therefore still find the link alive.
    QMetaObject::invokeMethod(
        link,
        [link] {
            delete link;  // ends the sound process, in the thread that started it
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
}

}  // namespace melvora

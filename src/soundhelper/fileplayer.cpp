#include "soundhelper/fileplayer.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

namespace melvora {

namespace {

// A sound that loads at all is ready within a few milliseconds; one still
// loading after this long never will be.
constexpr int readyDeadlineMs = 500;

// Whether a wave file holds all the sound its header promises. Qt waits for
// ever for the missing rest of a short file, and while it waits, dropping any
// other finished sound blocks the user-interface thread for good; so such a
// file must never reach Qt. Qt reads whole samples and skips chunks without
// the RIFF pad byte; a file it would wait on counts as incomplete here too.
// Files that are no RIFF wave at all are left to Qt, which refuses them.
bool holdsItsWholeSound(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray riff = file.read(12);
    if (riff.size() < 12) return false;
    const bool bigEndian = riff.startsWith("RIFX");
    if ((!riff.startsWith("RIFF") && !bigEndian) || riff.mid(8, 4) != "WAVE") return true;
    const auto number = [bigEndian](const char* bytes) {
        return bigEndian ? qFromBigEndian<quint32>(bytes) : qFromLittleEndian<quint32>(bytes);
    };
    const auto number16 = [bigEndian](const char* bytes) {
        return bigEndian ? qFromBigEndian<quint16>(bytes) : qFromLittleEndian<quint16>(bytes);
    };

    quint32 bytesPerSample = 0;
    for (;;) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8) return false;  // the header ends before the sound
        const quint32 size = number(chunk.constData() + 4);
        const qint64 rest = file.size() - file.pos();
        if (chunk.startsWith("data")) {
            return size <= rest && (bytesPerSample == 0 || size % bytesPerSample == 0);
        }
        if (chunk.startsWith("fmt ") && size >= 16) {
            const QByteArray format = file.peek(16);
            if (format.size() < 16) return false;
            bytesPerSample = number16(format.constData() + 14) / 8;
        }
        if (size > rest || !file.seek(file.pos() + size)) return false;
    }
}

}  // namespace

FilePlayer::FilePlayer(std::function<void()> cannotPlay, QObject* parent)
    : QObject(parent), cannotPlay_(std::move(cannotPlay)) {
    readyDeadline_.setSingleShot(true);
    readyDeadline_.setInterval(readyDeadlineMs);
    connect(&readyDeadline_, &QTimer::timeout, this, &FilePlayer::onReadyDeadline);
}

FilePlayer::~FilePlayer() {
    dropCurrent();
}

void FilePlayer::play(const QString& file) {
    // A new sound cuts off the one still playing, and whatever the earlier
    // call was still waiting to learn about its file no longer matters.
    dropCurrent();

    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable() || !holdsItsWholeSound(file) ||
        QMediaDevices::audioOutputs().isEmpty()) {
        cannotPlay_();
        return;
    }

    current_ = new QSoundEffect(this);
    connect(current_, &QSoundEffect::statusChanged, this, &FilePlayer::onStatusChanged);
    current_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (!current_) return;  // the source was refused at once and the program has been told
    current_->play();
    readyDeadline_.start();
}

void FilePlayer::dropCurrent() {
    readyDeadline_.stop();
    if (current_) {
        current_->disconnect(this);
        current_->stop();
        current_->deleteLater();
        current_ = nullptr;
    }
}

// The program hears of a sound that cannot play once per call: dropping the
// effect disconnects it, so no later status change can tell again.
void FilePlayer::giveUp() {
    dropCurrent();
    cannotPlay_();
}

void FilePlayer::onStatusChanged() {
    if (current_ && current_->status() == QSoundEffect::Error) giveUp();
}

void FilePlayer::onReadyDeadline() {
    if (current_ && current_->status() != QSoundEffect::Ready) giveUp();
}

}  // namespace melvora

#include "platform/soundmodule/qtfileplayer.h"

#include <QApplication>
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

QtFilePlayer::QtFilePlayer(QObject* parent) : QObject(parent) {
    readyDeadline_.setSingleShot(true);
    readyDeadline_.setInterval(readyDeadlineMs);
    connect(&readyDeadline_, &QTimer::timeout, this, &QtFilePlayer::onReadyDeadline);
}

QtFilePlayer::~QtFilePlayer() {
    dropCurrent();
}

void QtFilePlayer::prepare() {
    // The first look at the outputs connects to the sound server.
    QMediaDevices::audioOutputs();
}

void QtFilePlayer::play(const QString& file) {
    // A new sound cuts off the one still playing, and whatever the earlier
    // call was still waiting to learn about its file no longer matters.
    dropCurrent();

    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable() || !holdsItsWholeSound(file) ||
        QMediaDevices::audioOutputs().isEmpty()) {
        QApplication::beep();
        return;
    }

    current_ = new QSoundEffect(this);
    connect(current_, &QSoundEffect::statusChanged, this, &QtFilePlayer::onStatusChanged);
    current_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (!current_) return;  // the source was refused at once and the alert has rung
    current_->play();
    readyDeadline_.start();
}

void QtFilePlayer::dropCurrent() {
    readyDeadline_.stop();
    if (current_) {
        current_->disconnect(this);
        current_->stop();
        current_->deleteLater();
        current_ = nullptr;
    }
}

// The alert stands in for the sound, once per call: dropping the effect
// disconnects it, so no later status change can ring again.
void QtFilePlayer::giveUp() {
    dropCurrent();
    QApplication::beep();
}

void QtFilePlayer::onStatusChanged() {
    if (current_ && current_->status() == QSoundEffect::Error) giveUp();
}

void QtFilePlayer::onReadyDeadline() {
    if (current_ && current_->status() != QSoundEffect::Ready) giveUp();
}

}  // namespace melvora

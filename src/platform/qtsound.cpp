/*
 * Joins the Sound port to the sound service: requests are handed on, and the service's alert
 * signal comes back as the desktop's beep.
 */
#include "platform/qtsound.h"

#include <QApplication>

#include "platform/soundservice.h"

namespace melvora {

QtSound::QtSound(SoundService& service, QObject* parent) : QObject(parent), service_(service) {
    connect(&service_, &SoundService::alert, this, [] { QApplication::beep(); });
}

void QtSound::prepare() {
    service_.prepare();
}

void QtSound::playAsync(const std::string& path) {
    service_.playFile(QString::fromStdString(path));
}

}  // namespace melvora

/*
 * Mirrors one desktop property in a process-wide flag. start() subscribes to its changes and then
 * asks for its present value without waiting. The reply and later signals both write the flag, and
 * running() only reads it, so it never waits on the bus.
 */
#include "platform/screenreaderwatch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <atomic>

namespace melvora {

namespace {

const QString service = QStringLiteral("org.a11y.Bus");
const QString path = QStringLiteral("/org/a11y/bus");
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString status = QStringLiteral("org.a11y.Status");
const QString enabled = QStringLiteral("ScreenReaderEnabled");

std::atomic<bool> readerRunning = false;
ScreenReaderWatch* watch = nullptr;

}  // namespace

ScreenReaderWatch::ScreenReaderWatch(QObject* parent) : QObject(parent) {}

void ScreenReaderWatch::start() {
    if (watch || !QCoreApplication::instance()) return;
    watch = new ScreenReaderWatch(QCoreApplication::instance());
    QDBusConnection bus = QDBusConnection::sessionBus();
    // watch is already set by now, so a later call does not try the bus again.
    if (!bus.isConnected()) return;
    // Subscribed before asking, so that a change made while the question is under way is not
    // missed.
    bus.connect(service, path, properties, QStringLiteral("PropertiesChanged"), watch,
                SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, properties, QStringLiteral("Get"));
    get << status << enabled;
    auto* reply = new QDBusPendingCallWatcher(bus.asyncCall(get), watch);
    QObject::connect(reply, &QDBusPendingCallWatcher::finished, watch, [](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> r = *call;
        // An error leaves the flag as it stands: false, unless a signal has set it meanwhile.
        if (!r.isError()) readerRunning = r.value().variant().toBool();
        call->deleteLater();
    });
}

bool ScreenReaderWatch::running() {
    return readerRunning;
}

void ScreenReaderWatch::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                          const QStringList&) {
    // The signal names the interface whose properties changed; other interfaces on this path use
    // it too.
    if (interface != status) return;
    if (const auto it = changed.find(enabled); it != changed.end()) readerRunning = it->toBool();
}

}  // namespace melvora

#pragma once
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace melvora {

// Whether a screen reader is running, as the desktop says on its
// accessibility bus (the ScreenReaderEnabled property of org.a11y.Status):
// a client that only reads the window (a magnifier, a switch program, a
// test) is not one. Asked without waiting, once, and kept up to date by the
// bus's own signal; until the bus answers, and without a bus, no screen
// reader is running.
class ScreenReaderWatch final : public QObject {
    Q_OBJECT
public:
    static void start();  // on the window's thread, once QApplication exists; again does nothing
    static bool running();

private:
    explicit ScreenReaderWatch(QObject* parent);
private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);
};

}  // namespace melvora

#include "platform/displayguard.h"

#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <utility>
#include <vector>

namespace melvora {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Process-wide, since Qt takes its message handler as a plain function: the
// messages held back, and what the command line named (which Qt takes over
// the environment), for the one line that says where no display was found.
struct Watch {
    std::vector<HeldMessage> held;
    std::string platform;
    std::string display;
};

Watch& watch() {
    static Watch w;
    return w;
}

QByteArray where() {
    if (!watch().platform.empty()) return "piattaforma " + QByteArray::fromStdString(watch().platform);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!watch().display.empty() && (platform.isEmpty() || platform.startsWith("xcb")))
        return "-display " + QByteArray::fromStdString(watch().display);
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!platform.isEmpty()) return "piattaforma " + platform;
    if (display.isEmpty() && wayland.isEmpty()) return "DISPLAY non impostato";
    if (!display.isEmpty()) return "DISPLAY=" + display;
    return "WAYLAND_DISPLAY=" + wayland;
}

void holdOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        watch().held.push_back({type, QByteArray(context.category ? context.category : ""), text});
        return;
    }
    // Qt has found no display it can use and would abort now.
    const QByteArray line = "melvora: nessuno schermo utilizzabile (" + where() +
                            "): il programma va avviato in una sessione grafica.\n";
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    ::_exit(1);  // nothing half-made is worth tidying, and no destructor may abort
}

}  // namespace

DisplayGuard::DisplayGuard(std::string platform, std::string display)
    : previous_(qInstallMessageHandler(holdOrGiveUp)) {
    watch().platform = std::move(platform);
    watch().display = std::move(display);
}

DisplayGuard::~DisplayGuard() {
    connected();
}

void DisplayGuard::connected() {
    if (!watching_) return;
    watching_ = false;
    qInstallMessageHandler(previous_);
    for (const HeldMessage& m : watch().held) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    watch().held.clear();
}

}  // namespace melvora

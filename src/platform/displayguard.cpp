#include "platform/displayguard.h"

#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/fontsahead.h"

namespace melvora {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage>& held() {
    static std::vector<HeldMessage> messages;
    return messages;
}

// What the command line named, which Qt takes over the environment.
std::string& givenPlatform() {
    static std::string platform;
    return platform;
}
std::string& givenDisplay() {
    static std::string display;
    return display;
}

QByteArray where() {
    if (!givenPlatform().empty()) return "piattaforma " + QByteArray::fromStdString(givenPlatform());
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!givenDisplay().empty() && (platform.isEmpty() || platform.startsWith("xcb")))
        return "-display " + QByteArray::fromStdString(givenDisplay());
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!platform.isEmpty()) return "piattaforma " + platform;
    if (display.isEmpty() && wayland.isEmpty()) return "DISPLAY non impostato";
    if (!display.isEmpty()) return "DISPLAY=" + display;
    return "WAYLAND_DISPLAY=" + wayland;
}

void holdOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held().push_back({type, QByteArray(context.category ? context.category : ""), text});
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
    givenPlatform() = std::move(platform);
    givenDisplay() = std::move(display);
    // The application object is made next: while Qt connects to the display,
    // the font configuration is read on a worker thread.
    readFontConfigurationAhead();
}

DisplayGuard::~DisplayGuard() {
    connected();
}

void DisplayGuard::connected() {
    if (!watching_) return;
    watching_ = false;
    qInstallMessageHandler(previous_);
    for (const HeldMessage& m : held()) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    held().clear();
}

}  // namespace melvora

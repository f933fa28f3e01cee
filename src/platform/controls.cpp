#include "platform/controls.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>

#include "platform/binding.h"
#include "platform/keywidget.h"
#include "platform/shapewidget.h"
#include "platform/surfacewidget.h"

namespace melvora {

Controls::Controls(SurfaceWidget* client) : client_(client) {
    installKeyAccessibility();
}

void Controls::build(std::span<const ControlSpec> rows) {
    for (const auto& row : rows) add(row);
}

void Controls::add(const ControlSpec& row) {
    SurfaceWidget* parent = surface(row.container);
    const QString name = qtext(row.name);
    QWidget* w = nullptr;
    switch (row.kind) {
        case ControlKind::Line: {
            const int index = parent->addLine(
                {qpoint(row.from), qpoint(row.to), qcolour(row.backColour), row.lineWidth, row.visible});
            lines_.emplace(std::string(row.name), LineRef{parent, index});
            return;
        }
        case ControlKind::Label: {
            auto* l = new QLabel(parent);
            l->setFont(qfont(row.font));
            l->setText(qtext(row.text));
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignTop | (row.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, qcolour(row.textColour));
            pal.setColor(QPalette::Window, qcolour(row.backColour));
            l->setPalette(pal);
            l->setAutoFillBackground(row.opaque);
            if (!row.tooltip.empty()) l->setToolTip(qtext(row.tooltip));
            w = l;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::OptionKey:
            w = new KeyWidget(parent, qtext(row.text), qcolour(row.backColour), qcolour(row.textColour),
                              qfont(row.font));
            break;
        case ControlKind::Frame:
            w = new SurfaceWidget(parent, qcolour(row.backColour), row.border, qtext(row.text),
                                  qfont(row.font));
            w->setAccessibleName(qtext(row.text));
            break;
        case ControlKind::RoundedShape:
            w = new ShapeWidget(parent, qcolour(row.backColour), qcolour(colours::systemWindowText),
                                row.lineWidth);
            break;
        case ControlKind::Image: {
            auto* l = new QLabel(parent);
            const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(qtext(row.text));
            l->setPixmap(QPixmap(file));
            l->setFrameShape(QFrame::Box);
            l->setLineWidth(1);
            l->setAlignment(Qt::AlignCenter);
            w = l;
            break;
        }
    }
    w->setObjectName(name);
    w->setGeometry(qrect(row.rect));
    w->setVisible(row.visible);
    w->raise();
    widgets_.emplace(std::string(row.name), w);
    all_.push_back(w);
}

namespace {
[[noreturn]] void missing(std::string_view name, const char* kind) {
    throw std::logic_error("the window has no " + std::string(kind) + " named " + std::string(name));
}
}  // namespace

QWidget* Controls::widget(std::string_view name) const {
    const auto it = widgets_.find(name);
    if (it == widgets_.end()) missing(name, "control");
    return it->second;
}

template <class T>
T* Controls::as(std::string_view name, const char* kind) const {
    T* w = qobject_cast<T*>(widget(name));
    if (!w) missing(name, kind);
    return w;
}

QLabel* Controls::label(std::string_view name) const {
    return as<QLabel>(name, "label");
}

KeyWidget* Controls::key(std::string_view name) const {
    return as<KeyWidget>(name, "key");
}

SurfaceWidget* Controls::surface(std::string_view name) const {
    if (name.empty()) return client_;
    return as<SurfaceWidget>(name, "frame");
}

LineRef Controls::line(std::string_view name) const {
    const auto it = lines_.find(name);
    if (it == lines_.end()) missing(name, "line");
    return it->second;
}

void setLabelText(QLabel* label, const std::string& text) {
    const QString t = qtext(text);
    if (label->text() != t) label->setText(t);
}

}  // namespace melvora

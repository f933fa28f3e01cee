#include "platform/controls.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>

#include "platform/binding.h"
#include "platform/keywidget.h"
#include "platform/surfacewidget.h"
#include "platform/tilewidget.h"

namespace melvora {

Controls::Controls(SurfaceWidget* client) : client_(client) {
    installKeyAccessibility();
}

void Controls::build(std::span<const ControlSpec> specs) {
    for (const auto& spec : specs) add(spec);
}

void Controls::add(const ControlSpec& spec) {
    SurfaceWidget* parent = surface(spec.container);
    const QString name = qtext(spec.name);
    QWidget* w = nullptr;
    switch (spec.kind) {
        case ControlKind::Line: {
            const int index = parent->addLine(
                {qpoint(spec.from), qpoint(spec.to), qcolour(spec.backColour), spec.lineWidth, spec.visible});
            lines_.emplace(std::string(spec.name), std::pair{parent, index});
            return;
        }
        case ControlKind::Label: {
            auto* l = new QLabel(parent);
            l->setFont(qfont(spec.font));
            l->setText(qtext(spec.text));
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignTop | (spec.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, qcolour(spec.textColour));
            pal.setColor(QPalette::Window, qcolour(spec.backColour));
            l->setPalette(pal);
            l->setAutoFillBackground(spec.opaque);
            if (!spec.tooltip.empty()) l->setToolTip(qtext(spec.tooltip));
            w = l;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::OptionKey:
            w = new KeyWidget(parent, qtext(spec.text), qcolour(spec.backColour), qcolour(spec.textColour),
                              qfont(spec.font));
            break;
        case ControlKind::Frame:
            w = new SurfaceWidget(parent, qcolour(spec.backColour), spec.border, qtext(spec.text),
                                  qfont(spec.font));
            w->setAccessibleName(qtext(spec.text));
            break;
        case ControlKind::RoundedShape:
            w = new ShapeWidget(parent, qcolour(spec.backColour), qcolour(colours::systemWindowText),
                                spec.lineWidth);
            break;
        case ControlKind::Image: {
            auto* l = new QLabel(parent);
            const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(qtext(spec.text));
            l->setPixmap(QPixmap(file));
            l->setFrameShape(QFrame::Box);
            l->setLineWidth(1);
            l->setAlignment(Qt::AlignCenter);
            w = l;
            break;
        }
    }
    w->setObjectName(name);
    w->setGeometry(qrect(spec.rect));
    w->setVisible(spec.visible);
    w->raise();
    widgets_.emplace(std::string(spec.name), w);
    all_.push_back(w);
}

QWidget* Controls::widget(std::string_view name) const {
    const auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

QLabel* Controls::label(std::string_view name) const {
    return qobject_cast<QLabel*>(widget(name));
}
KeyWidget* Controls::key(std::string_view name) const {
    return qobject_cast<KeyWidget*>(widget(name));
}

SurfaceWidget* Controls::surface(std::string_view name) const {
    if (name.empty()) return client_;
    return qobject_cast<SurfaceWidget*>(widget(name));
}

std::pair<SurfaceWidget*, int> Controls::line(std::string_view name) const {
    const auto it = lines_.find(name);
    return it == lines_.end() ? std::pair<SurfaceWidget*, int>{nullptr, -1} : it->second;
}

void Controls::setLineVisible(std::string_view name, bool visible) {
    const auto [s, i] = line(name);
    if (s) s->setLineVisible(i, visible);
}

void setLabelText(QLabel* label, const std::string& text) {
    const QString t = qtext(text);
    if (label->text() != t) label->setText(t);
}

}  // namespace melvora

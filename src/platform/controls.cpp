/*
 * Turns the rows of a layout table into the widgets and drawn lines of one window, and finds them
 * again by name. build passes each row to add, which looks up the container, makes what the row's
 * kind asks for, places it and records it. The zoom and the reading direction, both fixed at
 * construction, shape the positions. A frame's row has to come before the rows inside it, since
 * add looks the container up at once.
 */
#include "platform/controls.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "platform/accessibility.h"
#include "platform/binding.h"
#include "platform/keywidget.h"
#include "platform/programfolder.h"
#include "platform/shapewidget.h"
#include "platform/startahead.h"
#include "platform/surfacewidget.h"
#include "platform/windowwords.h"

namespace melvora {

namespace {

// A label that spreads the words of its text over columns: one word centred
// on each, whatever the width of the font's spaces.
class ColumnLabel final : public QLabel {
public:
    ColumnLabel(QWidget* parent, std::vector<int> centres) : QLabel(parent), centres_(std::move(centres)) {}

protected:
    // The centres are measured in the container, so the label's own x() is taken off. A text whose
    // word count differs from the number of columns is drawn as an ordinary label.
    void paintEvent(QPaintEvent* event) override {
        const QStringList words = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() != static_cast<qsizetype>(centres_.size())) return QLabel::paintEvent(event);
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics fm(font());
        for (qsizetype i = 0; i < words.size(); ++i) {
            const int w = fm.horizontalAdvance(words[i]);
            const int centre = centres_[static_cast<std::size_t>(i)] - x();
            // The box is twice the word's width, to leave slack: a word 30 wide centred on 100
            // gets a box from 70 to 130 and fills 85 to 115.
            p.drawText(QRect(centre - w, 0, 2 * w, height()), Qt::AlignHCenter | Qt::AlignTop, words[i]);
        }
    }

private:
    std::vector<int> centres_;  // pixels, in the container
};

}  // namespace

std::vector<int> Controls::columnsIn(const ControlSpec& row) const {
    std::vector<int> centres;
    const int width = surface(row.container)->width();
    // The container must already have its size: mirrored in one 400 wide, a column at 100 goes to
    // 300.
    for (int twips : row.columns) centres.push_back(mirrored_ ? width - zoom_.px(twips) : zoom_.px(twips));
    return centres;
}

// The picture at its own size, zoomed with the layout, drawn at the
// resolution of the screen's pixels: from the file made for that many device
// pixels per pixel ("name@2x.png", "name@3x.png") where the plain one is too
// small, brought to the exact number of device pixels.
QPixmap Controls::sharpPicture(const QString& file, QWidget* on) const {
    const QDir folder(QString::fromStdString(programFolder()));
    QPixmap best = QPixmap::fromImage(startahead::picture(folder.filePath(file)));
    const qreal dpr = on->devicePixelRatioF();
    if (best.isNull() || (zoom_.factor == 1.0 && dpr == 1.0)) return best;
    // Taken from the plain picture before a larger file replaces it: 100 pixels wide at zoom 1 and
    // a ratio of 1.5 makes 150, so a @2x file 200 wide is loaded and scaled down to 150.
    const QSize device = (QSizeF(best.size()) * zoom_.factor * dpr).toSize();
    const QString base = file.section(QLatin1Char('.'), 0, -2), ext = file.section(QLatin1Char('.'), -1);
    for (int scale = 2; scale <= 3 && best.width() < device.width(); ++scale) {
        const QPixmap bigger = QPixmap::fromImage(
            startahead::picture(folder.filePath(QStringLiteral("%1@%2x.%3").arg(base).arg(scale).arg(ext))));
        if (!bigger.isNull()) best = bigger;
    }
    QPixmap exact =
        best.size() == device ? best : best.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Makes those 150 device pixels count as 100 in the layout.
    exact.setDevicePixelRatio(dpr);
    return exact;
}

Controls::Controls(SurfaceWidget* client, Zoom zoom)
    : client_(client), zoom_(zoom), mirrored_(client->layoutDirection() == Qt::RightToLeft) {
    installAccessibility();
}

QRect Controls::rect(const Rect& twips, std::string_view container) const {
    QRect r = zoom_.rect(twips);
    // Keeps the same gap, from the right edge: in a container 400 wide, a rectangle at 10 that is
    // 50 wide moves to 340.
    if (mirrored_) r.moveLeft(surface(container)->width() - r.x() - r.width());
    return r;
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
            QPoint from = zoom_.point(row.from), to = zoom_.point(row.to);
            if (mirrored_) {
                from.setX(parent->width() - from.x());
                to.setX(parent->width() - to.x());
            }
            const int index = parent->addLine({from, to, qcolour(row.backColour), zoom_.width(row.lineWidth),
                                               row.visible, row.ends == LineEnds::Square});
            // A line is no widget: it enters neither widgets_ nor all_, and only line() finds it.
            lines_.emplace(std::string(row.name), LineRef{parent, index});
            return;
        }
        case ControlKind::Label: {
            auto* l = row.columns.empty() ? new QLabel(parent) : new ColumnLabel(parent, columnsIn(row));
            // Font, text, wrapping and alignment are set before fitText, which measures with them;
            // it is given the row's size because the label has no geometry yet.
            l->setFont(zoom_.font(row.font));
            const QString text = captionText(row.text);
            l->setText(text);
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignTop | (row.align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
            // A caption in another language than the layout's may be longer:
            // drawn just small enough to be whole in its place.
            if (row.columns.empty() && text != qtext(row.text)) fitText(l, zoom_.rect(row.rect).size());
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, qcolour(row.textColour));
            pal.setColor(QPalette::Window, qcolour(row.backColour));
            l->setPalette(pal);
            l->setAutoFillBackground(row.opaque);
            if (!row.tooltip.empty()) l->setToolTip(shownText(row.tooltip));
            w = l;
            break;
        }
        case ControlKind::PushButton:
        case ControlKind::OptionKey:
            w = new KeyWidget(parent, captionText(row.text), qcolour(row.backColour), qcolour(row.textColour),
                              zoom_.font(row.font), zoom_.factor);
            break;
        case ControlKind::Frame:
            w = new SurfaceWidget(parent, qcolour(row.backColour), row.border, captionText(row.text),
                                  zoom_.font(row.font));
            // With a name the frame is reported to screen readers as a group, with an empty one as
            // a client area.
            w->setAccessibleName(captionText(row.text));
            break;
        case ControlKind::RoundedShape:
            w = new ShapeWidget(parent, qcolour(row.backColour), qcolour(colours::systemWindowText),
                                zoom_.width(row.lineWidth));
            break;
        case ControlKind::Image: {
            auto* l = new QLabel(parent);
            l->setPixmap(sharpPicture(qtext(row.text), parent));
            l->setAccessibleName(shownText(row.description));  // a picture is named by what it shows
            l->setFrameShape(QFrame::Box);
            l->setLineWidth(1);
            l->setAlignment(Qt::AlignCenter);
            w = l;
            break;
        }
    }
    w->setObjectName(name);
    if (!row.description.empty() && row.kind != ControlKind::Image)
        w->setAccessibleDescription(captionText(row.description));
    w->setGeometry(rect(row.rect, row.container));
    w->setVisible(row.visible);
    w->raise();
    // Under a repeated name the first widget stays the one found, while all_ takes both. Controls
    // deletes none of them.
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
    // An unknown name is already reported by widget() as a missing control; a label asked for as a
    // key fails the cast here and is reported as a missing key.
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

void fitText(QLabel* label, QSize room) {
    QFont f = label->font();
    const int flags = Qt::TextWordWrap | int(label->alignment());
    // Reads f afresh at each call, so it measures the size just tried. The height allowed is
    // practically unlimited: the text wraps at the room's width, and the height it then needs is
    // compared.
    const auto fits = [&] {
        const QRect need =
            QFontMetrics(f).boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, label->text());
        return need.width() <= room.width() && need.height() <= room.height();
    };
    for (int attempt = 0; attempt < 10 && !fits(); ++attempt) {
        // Zoom::font sets a pixel size at factor 1 and a point size otherwise, when pixelSize() is
        // -1. Whole-number division rounds down: 19 becomes 18, not 18.05.
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, f.pixelSize() * 19 / 20));
        else
            f.setPointSizeF(f.pointSizeF() * 0.95);
    }
    if (f != label->font()) label->setFont(f);
}

void setLabelText(QLabel* label, const std::string& text) {
    // Converted before comparing, because the label holds new lines where the text has carriage
    // returns.
    const QString t = qtext(text);
    if (label->text() != t) label->setText(t);
}

}  // namespace melvora

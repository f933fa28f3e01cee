#include "platform/binding.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "common/keycodes.h"

namespace melvora {

namespace {
// Whether a text may take letters its font lacks from another font.
bool fontFallback = false;
}  // namespace

void letFontsFallBack(bool on) {
    fontFallback = on;
}

QFont qfont(const Font& font) {
    QString family = QString::fromUtf8(font.family.data(), static_cast<qsizetype>(font.family.size()));
    QFont f(family);
    // Metric-compatible stand-ins where the named fonts are missing.
    f.setFamilies(
        {family, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    f.setBold(font.bold);
    // A text in a Latin or Cyrillic alphabet has every letter in these fonts:
    // no other font need be searched for a missing one (a search that costs
    // milliseconds per font at start-up). Arabic and Chinese are drawn by the
    // fonts the system falls back to.
    if (!fontFallback) f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

int Zoom::px(int twips) const {
    if (factor == 1.0) return melvora::px(twips);
    return static_cast<int>(std::lround(twips * factor / twipsPerPixel));
}

QRect Zoom::rect(const Rect& r) const {
    return QRect(QPoint(px(r.left), px(r.top)), QPoint(px(r.right()) - 1, px(r.bottom()) - 1));
}

QPoint Zoom::point(const Point& p) const {
    return {px(p.x), px(p.y)};
}

QFont Zoom::font(const Font& f) const {
    QFont q = qfont(f);
    if (factor == 1.0) return q;
    // A fraction of a pixel counts in a small font drawn small: sized in
    // points from the exact pixel size, at the screen's own resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // A shade smaller than the exact share: text drawn at another size than
    // the layout's is not exactly proportional, and must not outgrow its label.
    q.setPointSizeF(f.points * 96.0 / 72.0 * factor * 0.96 * 72.0 / dpi);
    return q;
}

int Zoom::width(int pixels) const {
    return std::max(1, static_cast<int>(std::lround(pixels * factor)));
}

QColor qcolour(const Colour& colour) {
    const QPalette palette = QApplication::palette();
    switch (colour.role) {
        case Colour::Role::Window:
            return palette.color(QPalette::Base);
        case Colour::Role::WindowText:
            return palette.color(QPalette::WindowText);
        case Colour::Role::ButtonFace:
            return palette.color(QPalette::Button);
        case Colour::Role::ButtonText:
            return palette.color(QPalette::ButtonText);
        case Colour::Role::None:
            break;
    }
    return QColor::fromRgb(colour.rgb);
}

QString qtext(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

QString qtext(const std::string& text) {
    return qtext(std::string_view(text));
}

int keyCodeOf(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event.modifiers() & Qt::KeypadModifier) ? keys::keypad(key - Qt::Key_0)
                                                        : keys::digit(key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return keys::letterA + (key - Qt::Key_A);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return keys::enter;
        case Qt::Key_Space:
            return keys::space;
        case Qt::Key_Backspace:
            return keys::backspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return keys::tab;
        case Qt::Key_F2:
            return keys::f2;
        default:
            return keys::other;
    }
}

int characterOf(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    const char16_t c = text.at(0).unicode();
    return c == u'\n' ? keys::enter : static_cast<int>(c);
}

}  // namespace melvora

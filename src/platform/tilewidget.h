#pragma once
#include <QColor>
#include <QWidget>

namespace melvora {

// One tile of the figure: its colour inside a thin dark border of its own, so
// that the division of the square shows on white and on every colour.
class TileWidget : public QWidget {
    Q_OBJECT
public:
    explicit TileWidget(QWidget* parent);
    void setColour(QColor colour);
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::white;
};

// A filled rounded rectangle with a solid border.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    ShapeWidget(QWidget* parent, QColor fill, QColor border, int borderWidth);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor border_;
    int borderWidth_;
};

}  // namespace melvora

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::white;
};

}  // namespace melvora

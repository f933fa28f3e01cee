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
    // Under high contrast a coloured tile is told from a white one by more
    // than its colour: a dark inner edge and light diagonal stripes.
    void setMarked(bool marked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::white;
    bool marked_ = false;
};

}  // namespace melvora

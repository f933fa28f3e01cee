#pragma once
#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

namespace melvora {

// A window's client area or a frame: a back colour, the straight lines drawn
// on it (beneath every control it holds), and for a frame its border and
// caption.
class SurfaceWidget : public QWidget {
    Q_OBJECT
public:
    struct Line {
        QPoint from;
        QPoint to;
        QColor colour;
        int width = 1;
        bool visible = true;
        bool squareEnds = false;  // ends reach half the width past the points, closing a corner
    };

    SurfaceWidget(QWidget* parent, QColor back, bool border = false, QString caption = {}, QFont font = {});

    int addLine(Line line);
    void setLineVisible(int index, bool visible);
    void setLineColour(int index, QColor colour);
    const Line& line(int index) const { return lines_[static_cast<std::size_t>(index)]; }
    // A frame that is disabled greys its caption; its keys then take nothing.
    void setLookEnabled(bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void closeCorners(QPainter& p) const;

    QColor back_;
    bool border_;
    QString caption_;
    bool lookEnabled_ = true;
    std::vector<Line> lines_;
};

}  // namespace melvora

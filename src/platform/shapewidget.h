#pragma once
#include <QColor>
#include <QWidget>

namespace melvora {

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

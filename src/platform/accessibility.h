#pragma once
#include <QString>
#include <QWidget>

namespace melvora {

// The program's face to screen readers and switch software, on the bridge
// Qt provides (AT-SPI on Linux): keys that can be pressed, named by the word
// their caption spells; top-level windows as frames; the message box as an
// alert; a picture and a notice of their own. Costs
// nothing until assistive software asks for the tree.
void installAccessibility();

// Leaves a widget out of what screen readers find (a tile of the square,
// which the square's own object tells of; the lower half of the fraction).
void hideFromScreenReaders(QWidget* widget);

// A picture for screen readers: an object of its own over the widgets that
// draw it (the square over its tiles), named and described; it takes no
// input and draws nothing.
class PictureObject final : public QWidget {
    Q_OBJECT
public:
    PictureObject(QWidget* parent, const QString& name);
    void setDescription(const QString& description);  // tells screen readers when it changes
};

// What a screen reader should announce now (the outcome of a check, the help
// question): a notice that shows itself to assistive software each time it
// is given something to say. It draws nothing.
class Notice final : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget* parent);
    void say(const QString& text);
    QString text() const { return text_; }

private:
    QString text_;
};

}  // namespace melvora

#pragma once
#include <QString>
#include <QWidget>
#include <cstddef>
#include <vector>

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

// A row of keys lit as one, for screen readers: while scanning by rows
// highlights a whole row, the focus is on this object over the row's keys,
// named by what the row holds, so that the row is heard as one element and
// not as its first key. It draws nothing and takes no pointer.
class RowObject final : public QWidget {
    Q_OBJECT
public:
    explicit RowObject(QWidget* parent);
    void setName(const QString& name);
};

// One announcement's words, as a screen reader finds them: an object that
// shows itself to assistive software when it is given its words, keeps them
// until it is given others, and draws nothing.
class NoticeWords final : public QWidget {
    Q_OBJECT
public:
    explicit NoticeWords(QWidget* parent);
    void say(const QString& text);
    QString text() const { return text_; }

private:
    QString text_;
};

// What a screen reader should announce now (the outcome of a check, the help
// question, the square as a press left it). Each announcement is an object
// of its own that keeps its words: a screen reader that has fallen behind
// reads a run of quick presses late, and still hears each as it was made,
// not the newest words over and over. The last `kept` are kept, made as
// they are first needed; only the newest is in the tree.
class Notice final : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kept = 32;
    explicit Notice(QWidget* parent);
    void say(const QString& text);
    QString text() const { return words_[newest_]->text(); }  // the newest words

private:
    QWidget* parent_;
    std::vector<NoticeWords*> words_;
    std::size_t newest_ = 0;
};

}  // namespace melvora

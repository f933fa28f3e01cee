#pragma once
#include <QString>

class QWidget;

namespace melvora {

// The questions the teacher's window asks, in the usual boxes, in Italian.

// A pupil's name, or nothing when the teacher cancels.
QString askPupilName(QWidget* parent, const QString& title, const QString& label, const QString& text);
// Whether to remove the pupil, and whether their answers go too (the box
// `eraseChoice`, unticked at first); "Annulla" is the default.
struct RemovalAnswer {
    bool remove = false;
    bool eraseAnswers = false;
};
RemovalAnswer askToRemove(QWidget* parent, const QString& question, const QString& eraseChoice);
// The class's record folder, or nothing.
QString askClassFolder(QWidget* parent);

}  // namespace melvora

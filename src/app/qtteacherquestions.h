#pragma once
#include <QString>

class QWidget;

namespace melvora {

// The questions the teacher's window asks, in the usual boxes, in Italian.

// A pupil's name, or nothing when the teacher cancels.
QString askPupilName(QWidget* parent, const QString& title, const QString& label, const QString& text);
// Whether to remove the pupil; "Annulla" is the default.
bool askToRemove(QWidget* parent, const QString& question);
// The class's record folder, or nothing.
QString askClassFolder(QWidget* parent);

}  // namespace melvora

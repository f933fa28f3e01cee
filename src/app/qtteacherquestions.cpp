/*
 * Puts the teacher's questions in Qt's stock modal dialogs and hands back plain values. Each
 * function blocks until its box closes and keeps nothing between calls, so acting on the answer is
 * left to the caller.
 */
#include "app/qtteacherquestions.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace melvora {

QString askPupilName(QWidget* parent, const QString& title, const QString& label, const QString& text) {
    QInputDialog box(parent);
    box.setWindowTitle(title);
    box.setLabelText(label);
    box.setTextValue(text);
    box.setOkButtonText(QStringLiteral("&OK"));
    box.setCancelButtonText(QStringLiteral("&Annulla"));
    box.setInputMode(QInputDialog::TextInput);
    // Room for a long name, and for the title.
    if (auto* field = box.findChild<QLineEdit*>()) field->setMinimumWidth(380);
    // Cancelling gives a null string. OK on an emptied field gives an empty one, and isEmpty() is
    // true for both.
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

RemovalAnswer askToRemove(QWidget* parent, const QString& question, const QString& eraseChoice) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Togliere un alunno"), question,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Togli"), QMessageBox::DestructiveRole);
    QPushButton* no = box.addButton(QStringLiteral("&Annulla"), QMessageBox::RejectRole);
    box.setDefaultButton(no);
    // Made without a parent because setCheckBox hands it to the box, which deletes it on return;
    // its tick must be read before then.
    auto* erase = new QCheckBox(eraseChoice);
    erase->setObjectName(QStringLiteral("chkCancella"));
    erase->setChecked(false);
    box.setCheckBox(erase);
    box.exec();
    // The tick counts only together with "Togli": ticked and then cancelled gives false for both.
    return {box.clickedButton() == yes, box.clickedButton() == yes && erase->isChecked()};
}

QString askClassFolder(QWidget* parent) {
    return QFileDialog::getExistingDirectory(
        parent, QStringLiteral("Scegli la cartella del registro della classe"), QDir::homePath());
}

}  // namespace melvora

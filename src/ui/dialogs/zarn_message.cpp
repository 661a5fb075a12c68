/*
 * Builds a message box from a description, waits for the user and returns the button pressed.
 */
#include "ui/dialogs/zarn_message.h"

#include <QAbstractButton>
#include <QApplication>

namespace ui {

QMessageBox::StandardButton showMessageBox(QWidget* parent, const MessageBoxContent& content)
{
    QMessageBox box(content.icon, content.title, content.text, content.buttons, parent);
    if (!content.objectName.isEmpty())
        box.setObjectName(content.objectName);
    box.setTextFormat(Qt::PlainText);
    // A caption for a button the box does not have is passed over, since button() then gives null.
    for (const auto& [button, caption] : content.captions)
        if (QAbstractButton* b = box.button(button))
            b->setText(caption);
    if (content.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(content.defaultButton);
    // Override cursors form a stack: this arrow covers a busy cursor set earlier, and the restore
    // after exec removes just the arrow.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
    return box.standardButton(box.clickedButton());
}

void showZarnMessage(QWidget* parent, const QString& text)
{
    showMessageBox(parent, {.text = text, .objectName = "ZarnMessage"});
}

} // namespace ui

/*
 * Asks what to do with an item the Trash will not take, and turns the button pressed into the
 * answer for the delete run.
 */
#include "ui/dialogs/permanent_delete_question.h"

#include "host/dos_path.h"
#include "ui/dialogs/zarn_message.h"

namespace ui {

fileops::PermanentDeleteAnswer PermanentDeleteQuestion::askPermanentDelete(const std::string& path,
                                                                           const host::Error& why)
{
    // For C:\A.TXT and the reason "disk full" the first line reads: C:\A.TXT cannot go to the
    // Trash: disk full.
    const QString text = QString::fromStdString(host::displayName(path)) +
                         " cannot go to the Trash: " + QString::fromStdString(why.text) + ".\n\nDelete it for ever?";
    // Skip is the default button, so Enter pressed without reading deletes nothing.
    switch (
        showMessageBox(m_parent, {.text = text,
                                  .icon = QMessageBox::Warning,
                                  .buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  .defaultButton = QMessageBox::No,
                                  .objectName = "PermanentDeleteQuestion",
                                  .captions = {{QMessageBox::Yes, "Delete for ever"}, {QMessageBox::No, "Skip"}}})) {
    case QMessageBox::Yes: return fileops::PermanentDeleteAnswer::DeleteForEver;
    case QMessageBox::No: return fileops::PermanentDeleteAnswer::Skip;
    // Cancel lands here, and so does Escape.
    default: return fileops::PermanentDeleteAnswer::Cancel;
    }
}

} // namespace ui

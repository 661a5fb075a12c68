/*
 * Asks before it deletes a directory tree, refuses a root, then tries the Trash if told to. It
 * deletes for ever when the Trash was not asked for, or when the Trash cannot take the directory
 * and the user agrees. Both ways get the same listed identity, so the time spent in a question
 * does not change which directory is meant.
 */
#include "ui/main/delete_tree_command.h"

#include "drives/directory_commands.h"
#include "host/host.h"
#include "host/trash.h"
#include "ui/busy_work.h"
#include "ui/dialogs/deleting_window.h"
#include "ui/dialogs/permanent_delete_question.h"
#include "ui/dialogs/zarn_message.h"

#include <QApplication>

namespace ui {

bool deleteTree(QWidget* parent, host::Host& host, const host::DosPath& dir, const host::DirIdentity& listed,
                DeletingWindow& progress, fileops::DeletedFiles& lastDelete, bool toTrash)
{
    const QMessageBox::StandardButton answer =
        showMessageBox(parent, {.text = QString::fromStdString(drives::deleteTreeQuestion(dir)),
                                .icon = QMessageBox::Warning,
                                .buttons = QMessageBox::Ok | QMessageBox::Cancel,
                                .objectName = "DeleteTreeQuestion"});
    if (answer != QMessageBox::Ok)
        return false;
    // Tested before lastDelete is cleared, so a refused root leaves the record of the previous
    // deletion as it was.
    if (drives::isRootPath(dir)) {
        showMessageBox(
            parent, {.text = drives::kRootDeleteRefusal, .icon = QMessageBox::Critical, .objectName = "ZarnMessage"});
        return false;
    }

    lastDelete.clear();
    if (toTrash) {
        // busy lives only inside the lambda, so it is gone before a message or question below
        // opens.
        const host::TrashMove move = [&] {
            const BusyWork busy;
            return drives::trashDirectoryTree(host.drives, host.trash, dir, listed, lastDelete);
        }();
        if (move.kind == host::TrashMove::Kind::Trashed)
            return true;
        if (move.kind == host::TrashMove::Kind::Failed) {
            showZarnMessage(parent, QString::fromStdString(move.error.text));
            return false;
        }
        // Reached when the move neither succeeded nor failed outright. Only DeleteForEver goes on
        // to the deletion below; any other answer ends the command with nothing deleted.
        if (PermanentDeleteQuestion(parent).askPermanentDelete(dir.text(), move.error) !=
            fileops::PermanentDeleteAnswer::DeleteForEver)
            return false;
    }

    const host::Status deleted = [&] {
        const BusyWork busy;
        progress.show();
        // Lets the window appear before the walk starts; no input is taken while it runs.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        drives::DeleteTreeProgress events;
        events.beforeFile = [&progress](const std::string& path) { progress.showFile(path); };
        // The result is kept until the window is hidden, so a failure hides it too, before its
        // message appears.
        const host::Status status = drives::deleteDirectoryTree(host.drives, dir, listed, events);
        progress.hide();
        return status;
    }();
    if (!deleted) {
        showZarnMessage(parent, QString::fromStdString(deleted.error().text));
        return false;
    }
    return true;
}

} // namespace ui

#pragma once
// The rename window: the first selected file or the tree's directory. OK renames; a failed
// rename shows the host's text and ends the window as Cancel does, so the caller leaves
// everything as it was.

#include "fileops/undo_record.h"
#include "host/dir_identity.h"
#include "host/drives.h"
#include "panel/selection.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

namespace ui {

// Window `Form5`.
class RenameDialog : public QDialog {
    Q_OBJECT
public:
    RenameDialog(host::Drives& drives, const panel::Selection& selection, QWidget* parent = nullptr);

    // Run the window modally; true when the file or directory was renamed. treeDirectory is
    // the directory the main window's tree shows: the one a directory rename renames, while it
    // is still the directory `listed` the tree showed there. A rename made becomes the whole of
    // undo, when given.
    bool renameSelectedFile(const std::string& treeDirectory, fileops::UndoRecord* undo = nullptr);
    bool renameCurrentDirectory(const std::string& treeDirectory, const host::DirIdentity& listed,
                                fileops::UndoRecord* undo = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Target { SelectedFile, CurrentDirectory };
    bool run(Target target, const std::string& treeDirectory, fileops::UndoRecord* undo);
    void rename();

    host::Drives& m_drives;
    const panel::Selection& m_selection;
    Target m_target = Target::SelectedFile;
    QLabel* m_dirCaption;
    QLabel* m_dirPath;
    QLineEdit* m_old;
    QLineEdit* m_new;
    std::string m_oldName; // kept from activation until OK: the file's name, or the directory's path
    std::string m_directory; // file mode: the directory that holds it
    host::DirIdentity m_listed; // directory mode: the directory the tree showed
    std::string m_treeDirectory;
    fileops::UndoRecord* m_undo = nullptr;
};

} // namespace ui

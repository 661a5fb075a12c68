#pragma once
// The "Create Directory" window, run modally on the tree's directory.

#include "fileops/undo_record.h"
#include "host/dir_identity.h"
#include "host/dos_path.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace host {
struct Host;
}

namespace ui {

// Window `Form7`.
class CreateDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreateDirectoryDialog(host::Host& host, QWidget* parent = nullptr);

    // Offers treePath in the text box and runs the window modally. True when the user pressed
    // OK: the tree is then read again, even when the creation failed and said why. listed is the
    // directory the tree showed at treePath: a directory typed into treePath is made there only.
    // A directory made becomes the whole of undo, when given.
    bool ask(const host::DosPath& treePath, const host::DirIdentity& listed, fileops::UndoRecord* undo = nullptr);

    void setVisible(bool visible) override;

private:
    void okClicked();

    host::Host& m_host;
    host::DosPath m_treePath;
    host::DirIdentity m_listed;
    fileops::UndoRecord* m_undo = nullptr;
    QLineEdit* m_name = nullptr;
};

} // namespace ui

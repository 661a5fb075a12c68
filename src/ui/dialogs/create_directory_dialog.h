#pragma once
// The "Create Directory" window. The caller gives it the tree's directory, runs it modally and
// then tests Cancelled: set by Cancel (the caller resets it), else the tree is re-read.

#include "host/dos_path.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace host {
struct Host;
}
namespace shell {
struct AppState;
}

namespace ui {

// Window `Form7`.
class CreateDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    CreateDirectoryDialog(shell::AppState& state, host::Host& host, QWidget* parent = nullptr);

    // The directory whose path the text box offers when the window opens.
    void setTreePath(const host::DosPath& path) { m_treePath = path; }

    void setVisible(bool visible) override;

protected:
    // Escape and the close box count as Cancel.
    void reject() override;

private:
    void okClicked();

    shell::AppState& m_state;
    host::Host& m_host;
    host::DosPath m_treePath;
    QLineEdit* m_text = nullptr;
};

} // namespace ui

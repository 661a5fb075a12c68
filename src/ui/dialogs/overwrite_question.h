#pragma once
// The overwrite question: asked by copy and move runs before a file replaces another.

#include "fileops/overwrite_asker.h"
#include "shell/app_state.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {

// Window `Form8`.
class OverwriteQuestion : public QDialog, public fileops::OverwriteAsker {
    Q_OBJECT
public:
    explicit OverwriteQuestion(shell::AppState& state, QWidget* parent = nullptr);

    // Shows the question modally for name. "Cancel" (and Escape) also sets Cancelled, which the
    // caller resets once the run has ended.
    fileops::OverwriteAnswer askOverwrite(const std::string& name) override;

    void reject() override;

private:
    void answer(fileops::OverwriteAnswer a);

    shell::AppState& m_state;
    QLabel* m_name;
    fileops::OverwriteAnswer m_answer = fileops::OverwriteAnswer::Cancel;
};

} // namespace ui

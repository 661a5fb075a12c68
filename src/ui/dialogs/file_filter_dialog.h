#pragma once
// The file filter dialog: asks for the pattern the file list shows. It closes only through OK,
// which leaves the typed pattern in filterText.

#include "shell/app_state.h"

#include <QDialog>

class QLineEdit;

namespace ui {

// Window `Form4`.
class FileFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit FileFilterDialog(shell::AppState& state, QWidget* parent = nullptr);

public slots:
    // There is no Cancel: Escape leaves the dialog open.
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    shell::AppState& m_state;
    QLineEdit* m_pattern = nullptr; // `Text1`
};

} // namespace ui

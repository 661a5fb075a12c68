#pragma once
// The file filter dialog: asks for the pattern the file list shows. It closes only through OK,
// which leaves the typed pattern in filterText.

#include "shell/app_state.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class Shape;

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
    QLabel* m_example = nullptr; // Label1
    QLineEdit* m_pattern = nullptr; // Text1
    Shape* m_patternShadow = nullptr; // Shape1
    QPushButton* m_ok = nullptr; // Command1
};

} // namespace ui

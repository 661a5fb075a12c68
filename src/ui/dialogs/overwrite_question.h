#pragma once
// The overwrite question: asked by copy and move runs before a file replaces another.

#include "fileops/overwrite_asker.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {

// Window `Form8`.
class OverwriteQuestion : public QDialog, public fileops::OverwriteAsker {
    Q_OBJECT
public:
    explicit OverwriteQuestion(QWidget* parent = nullptr);

    // Shows the question modally for name; Escape answers "Cancel".
    fileops::OverwriteAnswer askOverwrite(const std::string& name) override;

    void reject() override;

private:
    void answer(fileops::OverwriteAnswer a);

    QLabel* m_name;
    fileops::OverwriteAnswer m_answer = fileops::OverwriteAnswer::Cancel;
};

} // namespace ui

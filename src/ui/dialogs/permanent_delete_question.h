#pragma once
// The question for a file or directory that cannot go to the Trash: delete it for ever, skip
// it, or cancel.

#include "fileops/delete_run.h"

class QWidget;

namespace ui {

class PermanentDeleteQuestion : public fileops::PermanentDeleteAsker {
public:
    explicit PermanentDeleteQuestion(QWidget* parent) : m_parent(parent) {}
    fileops::PermanentDeleteAnswer askPermanentDelete(const std::string& path, const host::Error& why) override;

private:
    QWidget* m_parent;
};

} // namespace ui

#pragma once
// The "Deleting File:" window: the path of the file being deleted while a tree is removed.

#include <QDialog>

#include <string>

class QLabel;

namespace ui {

// Window `Form9`.
class DeletingWindow : public QDialog {
    Q_OBJECT
public:
    explicit DeletingWindow(QWidget* parent = nullptr);

    // Shows the path and paints it at once: the deletion does not return to the event loop.
    void showFile(const std::string& path);

private:
    QLabel* m_path = nullptr;
};

} // namespace ui

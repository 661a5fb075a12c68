#pragma once
// What assistive technology is told of the main window's file rows: one list, "Files", on the
// black field the rows lie on, with one item per file shown. An item is named by the file's
// name, its size, date and time are its description, and it is selected while the file is.
// The eighty cells the rows are drawn with are not controls of their own.

#include <QAccessibleWidget>

#include <memory>

class QLabel;

namespace ui {

class MainWindow;
class RowSelectionWatch;

// The main window, with the row cells left out of its children.
class MainWindowAccess : public QAccessibleWidget {
public:
    explicit MainWindowAccess(MainWindow* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    QWidgetList children() const;
};

// The list, on the field named `Shape3`.
class FileListAccess : public QAccessibleWidget {
public:
    FileListAccess(MainWindow* window, QWidget* field);
    ~FileListAccess() override;

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    std::unique_ptr<RowSelectionWatch> m_selectionWatch;
};

// One file of the list, on the row's name cell (`File_name_<row>`).
class FileRowAccess : public QAccessibleWidget {
public:
    explicit FileRowAccess(QLabel* nameCell);

    QAccessibleInterface* parent() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

private:
    int row() const;
};

// The interface of the main window's file list and its rows for object, or null for any other.
QAccessibleInterface* fileListAccess(QObject* object);

} // namespace ui

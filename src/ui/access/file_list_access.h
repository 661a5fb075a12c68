#pragma once
// What assistive technology is told of the main window's file rows: one list, "Files", on the
// black field the rows lie on, with one item per file shown. An item is named by the file's
// name, its size, date and time are its description, and it is selected while the file is.
// The eighty cells the rows are drawn with are not controls of their own.

#include <QAccessibleWidget>

#include <memory>
#include <vector>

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

// The file list's keyboard stand-in laid over the rows (`File_list`), which takes the focus the
// rows of labels cannot: the list, whose items are the files shown. A shape under it is filler
// like any other shape. Which one it is is decided at each question, as the interface
// may be made while the window is still being built.
class FileListAccess : public QAccessibleWidget {
public:
    explicit FileListAccess(QWidget* shape);
    ~FileListAccess() override;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    // The rows shown, top to bottom, when this is the list; none otherwise.
    std::vector<int> rows() const;

    mutable std::unique_ptr<RowSelectionWatch> m_selectionWatch;
};

// A label of the main window: one file of the list when it is a row's name cell
// (`File_name_<row>`), a plain label otherwise; decided at each question as for the list.
class FileRowAccess : public QAccessibleWidget {
public:
    explicit FileRowAccess(QLabel* label);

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

// The interface of the main window, its shapes and its labels for object, or null for any other.
QAccessibleInterface* fileListAccess(QObject* object);

} // namespace ui

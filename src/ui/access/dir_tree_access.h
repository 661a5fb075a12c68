#pragma once
// What assistive technology is told of a directory list: a tree whose items are the entries
// shown, the chain from the root down to the open directory and its subdirectories.

#include <QAccessibleWidget>

#include <vector>

class QListWidget;

namespace ui {

class DirList;

class DirTreeAccess : public QAccessibleWidget {
public:
    explicit DirTreeAccess(DirList* list);
    ~DirTreeAccess() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QListWidget* list() const;

private:
    // One item an entry row, made when first asked for and kept, as the accessibility cache
    // holds it, until the list goes.
    mutable std::vector<QAccessible::Id> m_items;
};

} // namespace ui

/*
 * Presents a directory list to assistive technology as a tree with one item per row. The tree
 * makes items on demand, registers them with Qt's accessibility cache and keeps only their ids; an
 * item keeps only the tree and its row number and asks the list for the rest. Items can therefore
 * outlive the entries they described, and the tree must remove them when it goes.
 */
#include "ui/access/dir_tree_access.h"

#include "ui/classic/dir_list.h"

#include <QListWidget>

namespace ui {

namespace {

// Entry row of a directory list; it reads the row afresh at every question, as the list's
// entries are made again for each directory opened.
class DirItemAccess : public QAccessibleInterface {
public:
    DirItemAccess(DirTreeAccess* tree, int row) : m_tree(tree), m_row(row) {}

    // When a list of 8 entries is refilled with 5, the items of rows 5 to 7 stay but are invalid
    // until the list is long enough again.
    bool isValid() const override { return item() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_tree->window(); }
    QAccessibleInterface* parent() const override { return m_tree; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        const QListWidgetItem* i = item();
        return i && t == QAccessible::Name ? i->text() : QString();
    }

    QRect rect() const override
    {
        const QListWidgetItem* i = item();
        if (!i)
            return {};
        const QListWidget* list = m_tree->list();
        const QRect box = list->visualItemRect(i);
        return QRect(list->viewport()->mapToGlobal(box.topLeft()), box.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QListWidgetItem* i = item();
        if (!i)
            return s;
        s.selectable = true;
        s.selected = i->isSelected();
        s.active = m_tree->list()->currentItem() == i;
        const QRect shown = m_tree->list()->viewport()->rect();
        // A row scrolled only partly into view still counts as visible.
        s.invisible = !shown.intersects(m_tree->list()->visualItemRect(i));
        return s;
    }

private:
    QListWidgetItem* item() const { return m_tree->list()->item(m_row); }

    DirTreeAccess* m_tree;
    int m_row;
};

} // namespace

DirTreeAccess::DirTreeAccess(DirList* list) : QAccessibleWidget(list, QAccessible::Tree)
{}

DirTreeAccess::~DirTreeAccess()
{
    // Items point back at this tree, so they must not outlast it; the cache deletes each one by
    // its id.
    for (QAccessible::Id id : m_items)
        QAccessible::deleteAccessibleInterface(id);
}

QListWidget* DirTreeAccess::list() const
{
    return static_cast<QListWidget*>(widget());
}

int DirTreeAccess::childCount() const
{
    return list()->count();
}

QAccessibleInterface* DirTreeAccess::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Position in m_items equals row number, so earlier rows are filled in first: with none made
    // yet, child(3) makes items 0 to 3 and returns the last.
    while (static_cast<int>(m_items.size()) <= index) {
        auto* item = new DirItemAccess(const_cast<DirTreeAccess*>(this), static_cast<int>(m_items.size()));
        m_items.push_back(QAccessible::registerAccessibleInterface(item));
    }
    return QAccessible::accessibleInterface(m_items[static_cast<std::size_t>(index)]);
}

int DirTreeAccess::indexOfChild(const QAccessibleInterface* child) const
{
    // Only items already made can match; one whose row is past the list's present end gives -1.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (QAccessible::accessibleInterface(m_items[i]) == child)
            return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
    return -1;
}

QAccessibleInterface* DirTreeAccess::childAt(int x, int y) const
{
    // The point comes in screen coordinates, while itemAt expects the viewport's.
    const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
    const QListWidgetItem* item = list()->itemAt(at);
    return item ? child(list()->row(item)) : nullptr;
}

QAccessibleInterface* DirTreeAccess::focusChild() const
{
    const int row = list()->currentRow();
    return list()->hasFocus() && row >= 0 ? child(row) : nullptr;
}

} // namespace ui

#include "ui/access/file_list_access.h"

#include "ui/classic/shape.h"
#include "ui/main/main_file_panel.h"
#include "ui/main/main_window.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <array>

namespace ui {

namespace {

MainWindow* mainWindowOf(const QWidget* w)
{
    return w ? qobject_cast<MainWindow*>(w->parentWidget()) : nullptr;
}

bool isRowCell(const MainControls& c, const QWidget* w)
{
    for (int r = 0; r < kRows; ++r)
        if (w == c.fileNames[r] || w == c.fileDetails[r] || w == c.fileDates[r] || w == c.fileTimes[r])
            return true;
    return false;
}

// The rows that show a file, top to bottom.
std::vector<int> shownRows(MainWindow& window)
{
    std::vector<int> rows;
    for (int r = 0; r < kRows; ++r)
        if (window.filePanel().entryOnRow(r))
            rows.push_back(r);
    return rows;
}

} // namespace

// Tells assistive technology when a row's file is selected or no longer is: the rows show it by
// their colours alone, so a change of the name cell's colours is when to look.
class RowSelectionWatch : public QObject {
public:
    explicit RowSelectionWatch(MainWindow* window) : m_window(window)
    {
        for (QLabel* cell : window->controls().fileNames)
            cell->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            notify(watched);
        return false;
    }

private:
    void notify(QObject* cell)
    {
        const auto& names = m_window->controls().fileNames;
        const auto r = static_cast<std::size_t>(std::find(names.begin(), names.end(), cell) - names.begin());
        if (r >= names.size())
            return;
        const panel::FileEntry* entry = m_window->filePanel().entryOnRow(static_cast<int>(r));
        const bool selected = entry && entry->selected;
        if (selected == m_selected[r])
            return;
        m_selected[r] = selected;
        QAccessibleEvent event(cell, selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
        QAccessible::updateAccessibility(&event);
    }

    MainWindow* m_window;
    std::array<bool, kRows> m_selected{};
};

MainWindowAccess::MainWindowAccess(MainWindow* window) : QAccessibleWidget(window, QAccessible::Window)
{}

QWidgetList MainWindowAccess::children() const
{
    const MainControls& c = static_cast<MainWindow*>(widget())->controls();
    QWidgetList list;
    for (QObject* o : widget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // As every widget's interface does: windows and menus are reached on their own.
        if (w && !w->isWindow() && !qobject_cast<QMenu*>(w) && !isRowCell(c, w))
            list.append(w);
    }
    return list;
}

int MainWindowAccess::childCount() const
{
    return static_cast<int>(children().size());
}

QAccessibleInterface* MainWindowAccess::child(int index) const
{
    const QWidgetList list = children();
    return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index)) : nullptr;
}

int MainWindowAccess::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    return static_cast<int>(children().indexOf(static_cast<QWidget*>(child->object())));
}

// The control on top at a point: a shadow lies partly under the list, the list over it.
QAccessibleInterface* MainWindowAccess::childAt(int x, int y) const
{
    const QWidgetList list = children();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->isVisible() && QRect((*it)->mapToGlobal(QPoint(0, 0)), (*it)->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(*it);
    return nullptr;
}

FileListAccess::FileListAccess(MainWindow* window, QWidget* field)
    : QAccessibleWidget(field, QAccessible::List, "Files"),
      m_selectionWatch(std::make_unique<RowSelectionWatch>(window))
{}

FileListAccess::~FileListAccess() = default;

QAccessible::State FileListAccess::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.multiSelectable = true;
    return s;
}

int FileListAccess::childCount() const
{
    MainWindow* window = mainWindowOf(widget());
    return window ? static_cast<int>(shownRows(*window).size()) : 0;
}

QAccessibleInterface* FileListAccess::child(int index) const
{
    MainWindow* window = mainWindowOf(widget());
    if (!window)
        return nullptr;
    const std::vector<int> rows = shownRows(*window);
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return nullptr;
    return QAccessible::queryAccessibleInterface(window->controls().fileNames[rows[index]]);
}

int FileListAccess::indexOfChild(const QAccessibleInterface* child) const
{
    MainWindow* window = mainWindowOf(widget());
    if (!window || !child)
        return -1;
    const std::vector<int> rows = shownRows(*window);
    const auto& names = window->controls().fileNames;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (names[rows[i]] == child->object())
            return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* FileListAccess::childAt(int x, int y) const
{
    for (int i = 0, n = childCount(); i < n; ++i)
        if (QAccessibleInterface* item = child(i); item->rect().contains(x, y))
            return item;
    return nullptr;
}

FileRowAccess::FileRowAccess(QLabel* nameCell) : QAccessibleWidget(nameCell, QAccessible::ListItem)
{}

int FileRowAccess::row() const
{
    const MainWindow* window = mainWindowOf(widget());
    if (!window)
        return -1;
    const auto& names = window->controls().fileNames;
    const auto it = std::find(names.begin(), names.end(), widget());
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

QAccessibleInterface* FileRowAccess::parent() const
{
    const MainWindow* window = mainWindowOf(widget());
    return window ? QAccessible::queryAccessibleInterface(window->controls().fileRowsBackground)
                  : QAccessibleWidget::parent();
}

QAccessible::Role FileRowAccess::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State FileRowAccess::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.selectable = true;
    MainWindow* window = mainWindowOf(widget());
    const int r = row();
    if (window && r >= 0)
        if (const panel::FileEntry* entry = window->filePanel().entryOnRow(r))
            s.selected = entry->selected;
    return s;
}

QString FileRowAccess::text(QAccessible::Text t) const
{
    const MainWindow* window = mainWindowOf(widget());
    const int r = row();
    if (!window || r < 0)
        return {};
    const MainControls& c = window->controls();
    switch (t) {
    case QAccessible::Name: return c.fileNames[r]->text().trimmed();
    case QAccessible::Description: {
        // Plain text: the cells' tooltips are markup.
        QStringList details;
        for (const QLabel* cell : {c.fileDetails[r], c.fileDates[r], c.fileTimes[r]})
            if (cell->isVisible() && !cell->text().trimmed().isEmpty())
                details.append(cell->text().trimmed());
        return details.join(", ");
    }
    default: return {};
    }
}

QRect FileRowAccess::rect() const
{
    const MainWindow* window = mainWindowOf(widget());
    const int r = row();
    if (!window || r < 0)
        return QAccessibleWidget::rect();
    const MainControls& c = window->controls();
    QRect box;
    for (const QLabel* cell : {c.fileNames[r], c.fileDetails[r], c.fileDates[r], c.fileTimes[r]})
        if (cell->isVisible())
            box |= QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size());
    return box;
}

QAccessibleInterface* fileListAccess(QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (auto* window = qobject_cast<MainWindow*>(w))
        return new MainWindowAccess(window);
    MainWindow* window = mainWindowOf(w);
    if (!window)
        return nullptr;
    const MainControls& c = window->controls();
    if (w == c.fileRowsBackground)
        return new FileListAccess(window, w);
    if (std::find(c.fileNames.begin(), c.fileNames.end(), w) != c.fileNames.end())
        return new FileRowAccess(static_cast<QLabel*>(w));
    return nullptr;
}

} // namespace ui

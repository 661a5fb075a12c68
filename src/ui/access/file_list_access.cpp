/*
 * Describes the main window's file rows, which are drawn with separate labels, as a single list of
 * files. MainWindowAccess leaves the row cells out, FileListAccess offers one item per file shown,
 * and FileRowAccess turns a row's name cell into that item, speaking for the row's other cells.
 * The interfaces read rows, roles and selection from the file panel at each question; only the
 * watch remembers state, the selection last reported. The first question for the list's rows
 * starts that watch, so the row labels must exist by then.
 */
#include "ui/access/file_list_access.h"

#include "ui/classic/focus_frame.h"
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

// Looks one level up only, so a label inside a panel of the main window gives null and is not
// taken for a row cell.
MainWindow* mainWindowOf(const QWidget* w)
{
    return w ? qobject_cast<MainWindow*>(w->parentWidget()) : nullptr;
}

// The label that names the file of row r.
QLabel* nameCell(MainWindow& window, int r)
{
    return window.filePanel().rowCells(r)[0];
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
        for (int r = 0; r < kRows; ++r)
            nameCell(*window, r)->installEventFilter(this);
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
        bool isName = false;
        const int r = m_window->filePanel().rowOf(cell, &isName);
        if (r < 0 || !isName)
            return;
        const panel::FileEntry* entry = m_window->filePanel().entryOnRow(r);
        const bool selected = entry && entry->selected;
        // The palette may change without the selection changing, so only a difference from the
        // state last reported is announced.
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
    MainFilePanel& panel = static_cast<MainWindow*>(widget())->filePanel();
    QWidgetList list;
    for (QObject* o : widget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // As every widget's interface does: windows and menus are reached on their own.
        if (w && !w->isWindow() && !qobject_cast<QMenu*>(w) && panel.rowOf(w) < 0)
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
    // indexOf gives -1 for a widget left out of the list, such as a row cell.
    return static_cast<int>(children().indexOf(static_cast<QWidget*>(child->object())));
}

// The control on top at a point: a shadow lies partly under the list, the list over it.
QAccessibleInterface* MainWindowAccess::childAt(int x, int y) const
{
    const QWidgetList list = children();
    // Qt keeps child widgets in stacking order, topmost last, so the search runs backwards and its
    // first hit is the one on top.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->isVisible() && QRect((*it)->mapToGlobal(QPoint(0, 0)), (*it)->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(*it);
    return nullptr;
}

FileListAccess::FileListAccess(QWidget* shape) : QAccessibleWidget(shape)
{}

// Defined here because deleting the watch needs its full class, which the header only declares.
// Its event filters go with it.
FileListAccess::~FileListAccess() = default;

std::vector<int> FileListAccess::rows() const
{
    MainWindow* window = mainWindowOf(widget());
    // A shape that is not the list has no rows and starts no watch; the methods below rely on the
    // empty result.
    if (!window || widget() != window->filePanel().fileList())
        return {};
    // A screen reader is looking at the list: from now on it hears of selections.
    if (!m_selectionWatch)
        m_selectionWatch = std::make_unique<RowSelectionWatch>(window);
    return shownRows(*window);
}

QAccessible::Role FileListAccess::role() const
{
    MainWindow* window = mainWindowOf(widget());
    const bool isList = window && widget() == window->filePanel().fileList();
    return isList ? QAccessible::List : QAccessible::Whitespace;
}

QString FileListAccess::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && role() == QAccessible::List ? QStringLiteral("Files") : QString();
}

QAccessible::State FileListAccess::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.multiSelectable = role() == QAccessible::List;
    return s;
}

int FileListAccess::childCount() const
{
    return static_cast<int>(rows().size());
}

QAccessibleInterface* FileListAccess::child(int index) const
{
    const std::vector<int> shown = rows();
    if (index < 0 || index >= static_cast<int>(shown.size()))
        return nullptr;
    // The index counts files shown, not rows: were only rows 0, 2 and 3 filled, child(1) would be
    // row 2's name cell. Having a row at all also means that mainWindowOf is not null here.
    return QAccessible::queryAccessibleInterface(nameCell(*mainWindowOf(widget()), shown[index]));
}

int FileListAccess::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<int> shown = rows();
    if (!child || shown.empty())
        return -1;
    MainWindow& window = *mainWindowOf(widget());
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (nameCell(window, shown[i]) == child->object())
            return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* FileListAccess::childAt(int x, int y) const
{
    // An item's rect spans its whole row, so a point over the size or the date still finds the
    // file.
    for (int i = 0, n = childCount(); i < n; ++i)
        if (QAccessibleInterface* item = child(i); item->rect().contains(x, y))
            return item;
    return nullptr;
}

FileRowAccess::FileRowAccess(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText)
{}

int FileRowAccess::row() const
{
    MainWindow* window = mainWindowOf(widget());
    if (!window)
        return -1;
    bool isName = false;
    const int r = window->filePanel().rowOf(widget(), &isName);
    // The size, date and time cells give -1 too: the name cell alone stands for the row, and the
    // methods below treat -1 as a plain label.
    return isName ? r : -1;
}

QAccessibleInterface* FileRowAccess::parent() const
{
    if (row() < 0)
        return QAccessibleWidget::parent();
    // The name cell's widget parent is the main window, which leaves row cells out of its
    // children; giving the list as parent keeps the way up in step with the way down.
    return QAccessible::queryAccessibleInterface(mainWindowOf(widget())->filePanel().fileList());
}

QAccessible::Role FileRowAccess::role() const
{
    return row() < 0 ? QAccessible::StaticText : QAccessible::ListItem;
}

QAccessible::State FileRowAccess::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const int r = row();
    if (r < 0)
        return s;
    s.selectable = true;
    if (const panel::FileEntry* entry = mainWindowOf(widget())->filePanel().entryOnRow(r))
        s.selected = entry->selected;
    return s;
}

QString FileRowAccess::text(QAccessible::Text t) const
{
    const int r = row();
    const auto* label = static_cast<const QLabel*>(widget());
    if (r < 0) {
        // A plain label is named by its text unless an accessible name was set, which then wins.
        if (t == QAccessible::Name && label->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(t);
    }
    const std::array<QLabel*, 4> cells = mainWindowOf(widget())->filePanel().rowCells(r);
    switch (t) {
    case QAccessible::Name: return label->text().trimmed();
    case QAccessible::Description: {
        // Plain text: the cells' tooltips are markup.
        QStringList details;
        // Hidden or blank cells are skipped, so a row with a size and a date but no time reads as
        // two parts with one comma between them.
        for (const QLabel* cell : {cells[1], cells[2], cells[3]})
            if (cell->isVisible() && !cell->text().trimmed().isEmpty())
                details.append(cell->text().trimmed());
        return details.join(", ");
    }
    default: return {};
    }
}

QRect FileRowAccess::rect() const
{
    const int r = row();
    if (r < 0)
        return QAccessibleWidget::rect();
    // Starts as a null rectangle, which a union ignores, so the result just encloses the visible
    // cells; with none visible it stays null.
    QRect box;
    for (const QLabel* cell : mainWindowOf(widget())->filePanel().rowCells(r))
        if (cell->isVisible())
            box |= QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size());
    return box;
}

QAccessibleInterface* fileListAccess(QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    // The main window has to be tested first: the next check looks at the parent, and would turn
    // away a window that has none.
    if (auto* window = qobject_cast<MainWindow*>(w))
        return new MainWindowAccess(window);
    if (!mainWindowOf(w))
        return nullptr;
    if (auto* label = qobject_cast<QLabel*>(w))
        return new FileRowAccess(label);
    if (qobject_cast<Shape*>(w) || qobject_cast<FocusFrame*>(w))
        return new FileListAccess(w);
    return nullptr;
}

} // namespace ui

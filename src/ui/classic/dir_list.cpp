#include "ui/classic/dir_list.h"

#include "host/file_services.h"
#include "ui/classic/pictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <utility>

namespace ui {

namespace {

// Item data written by load() and read back by IndentDelegate: 0 for the root, 1 for its child,
// and so on.
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentStep = 8;

// Draws each entry one indent step further in per level of depth.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shifted(option);
        // Only the left edge moves and the right edge stays put: at depth 3 the entry starts 24
        // pixels further in and is 24 pixels narrower.
        shifted.rect.setLeft(option.rect.left() + kIndentStep * index.data(kDepthRole).toInt());
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += kIndentStep * index.data(kDepthRole).toInt();
        return size;
    }
};

QString shownName(const host::DosPath& dir)
{
    // A root has no last component to show, so its whole text is used: "C:\" appears as "c:\".
    if (dir.isRoot())
        return QString::fromUtf8(host::lowerCase(dir.text()));
    return QString::fromUtf8(host::displayName(dir.name()));
}

} // namespace

DirList::DirList(host::Drives& drives, QWidget* parent) : QListWidget(parent), m_drives(drives)
{
    setItemDelegate(new IndentDelegate(this));
    setIconSize(QSize(16, 12));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_open = m_drives.currentDirectory();
    if (!load(m_open).ok() && !m_open.isRoot()) {
        m_open = host::DosPath::root(m_open.drive());
        (void)load(m_open); // a drive that is not ready shows an empty list until it is opened
    }

    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!m_rebuilding)
            emit highlightChanged();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (m_openOn == OpenOn::DoubleClick)
            openRowByUser(row(item));
    });
}

host::Status DirList::load(const host::DosPath& typed)
{
    // The list shows, and hands on, the names as the host spells them, whatever was typed.
    const host::Result<host::DosPath> resolved = m_drives.canonical(typed);
    if (!resolved.ok())
        return resolved.error();
    const host::DosPath& dir = *resolved;
    const host::Result<std::vector<std::string>> subdirs =
        m_readSubdirectories ? m_readSubdirectories(dir) : host::listSubdirectories(m_drives, dir);
    if (!subdirs.ok())
        return subdirs.error();

    std::vector<host::DosPath> chain;
    for (host::DosPath p = dir;; p = p.parent()) {
        chain.insert(chain.begin(), p);
        if (p.isRoot())
            break;
    }

    m_rebuilding = true;
    clear();
    m_entries.clear();
    const QPixmap openFolder = pictures::folder(true);
    const QPixmap closedFolder = pictures::folder(false);
    auto add = [this](const host::DosPath& p, int depth, const QPixmap& icon) {
        auto* item = new QListWidgetItem(QIcon(icon), shownName(p), this);
        item->setData(kDepthRole, depth);
        m_entries.push_back(p);
    };
    for (size_t i = 0; i < chain.size(); ++i)
        add(chain[i], static_cast<int>(i), openFolder);
    for (const std::string& name : *subdirs)
        add(dir.child(name), static_cast<int>(chain.size()), closedFolder);
    m_open = dir;
    setCurrentRow(openRow());
    m_rebuilding = false;
    // A hidden list has not got its size yet, and would scroll by the size it has: it scrolls once
    // it is shown.
    m_scrollWhenShown = !isVisible();
    if (m_scrollWhenShown)
        verticalScrollBar()->setValue(0);
    else
        scrollToItem(item(openRow()));
    return {};
}

std::string DirList::path() const
{
    return m_open.text();
}

host::Status DirList::setPath(std::string_view dosPath)
{
    const host::Result<host::DosPath> parsed = host::toDosPath(dosPath);
    if (!parsed)
        return parsed.error();
    const host::Status status = load(*parsed);
    if (status.ok())
        emit pathChanged();
    return status;
}

host::Status DirList::refresh()
{
    return load(m_open);
}

bool DirList::refreshOrMoveUp()
{
    if (refresh().ok())
        return true;
    const host::DosPath vanished = m_open;
    for (host::DosPath up = vanished.parent();; up = up.parent()) {
        if (setPath(up.text()).ok() || up.isRoot())
            break;
    }
    return m_open == vanished;
}

bool DirList::followDisk(const host::DirectoryChanges& changes)
{
    // The notices of the files of a directory being removed may come before it has gone, and
    // then none of its own: it is looked for whatever the notices say.
    const auto stillThere = [this] {
        const host::Result<host::FileInfo> open = host::fileInfo(m_drives, m_open);
        return open && open->kind == host::FileKind::Directory;
    };
    if (changes.gone || !stillThere())
        return refreshOrMoveUp();
    if (changes.directories || changes.overflowed) {
        const int top = verticalScrollBar()->value();
        if (refresh().ok())
            verticalScrollBar()->setValue(top);
    }
    return changes.files || changes.overflowed;
}

std::string DirList::entryPath(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return {};
    return m_entries[static_cast<size_t>(row)].text();
}

// The number of components below the root is the row of the chain's last entry: C:\home\me has
// two, and the rows are 0 for the root, 1 for home and 2 for me.
int DirList::openRow() const
{
    return static_cast<int>(m_open.components().size());
}

std::string DirList::highlightedPath() const
{
    return entryPath(currentRow());
}

// With C:\home\me open and four subdirectories there are 7 entries: 7 - 2 - 1 = 4.
int DirList::subdirectoryCount() const
{
    return static_cast<int>(m_entries.size()) - openRow() - 1;
}

std::string DirList::subdirectoryPath(int i) const
{
    if (i < 0 || i >= subdirectoryCount())
        return {};
    return entryPath(openRow() + 1 + i);
}

std::string DirList::parentPath() const
{
    return m_open.parent().text();
}

void DirList::openRowByUser(int row)
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    // A copy, because load() clears m_entries. The comparison below also has to come first, since
    // load() overwrites m_open.
    const host::DosPath target = m_entries[static_cast<size_t>(row)];
    const bool moves = !(target == m_open);
    const host::Status status = load(target);
    if (!status.ok()) {
        setCurrentRow(openRow());
        emit openFailed(status.error());
        return;
    }
    if (moves)
        emit pathChanged();
}

void DirList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        emit rightPressed(event->globalPosition().toPoint());
        return;
    }
    // Only the left button picks or opens an entry.
    if (event->button() != Qt::LeftButton)
        return;
    // Taken before anything the press sets off can scroll or re-list what is under the pointer.
    const int pressedRow = indexAt(event->position().toPoint()).row();
    emit leftPressed();
    if (m_openOn == OpenOn::Click) {
        // The press opens the entry itself: the list's own handling would first make it the
        // current entry, and whatever follows the current entry may move the list under the
        // pointer before the button is released.
        openRowByUser(pressedRow);
        return;
    }
    QListWidget::mousePressEvent(event);
}

void DirList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Where one click opens, the second press of a double-click is one more click.
    if (m_openOn == OpenOn::Click)
        mousePressEvent(event);
    else
        QListWidget::mouseDoubleClickEvent(event);
}

void DirList::mouseMoveEvent(QMouseEvent* event)
{
    // Where one click opens, a move with the button held would open every entry it passes.
    if (m_openOn == OpenOn::Click && event->buttons() != Qt::NoButton)
        return;
    QListWidget::mouseMoveEvent(event);
}

void DirList::mouseReleaseEvent(QMouseEvent* event)
{
    // Where one click opens, the press has done it all.
    if (m_openOn != OpenOn::Click)
        QListWidget::mouseReleaseEvent(event);
}

void DirList::showEvent(QShowEvent* event)
{
    QListWidget::showEvent(event);
    if (std::exchange(m_scrollWhenShown, false))
        scrollToItem(item(openRow()));
}

void DirList::highlightOpenEntry()
{
    // The current entry may be the open one while the selection drawn is another.
    m_rebuilding = true;
    setCurrentRow(openRow(), QItemSelectionModel::ClearAndSelect);
    m_rebuilding = false;
}

void DirList::keyPressEvent(QKeyEvent* event)
{
    // Where one click opens, Enter is left to the window's default button.
    if (m_openOn == OpenOn::DoubleClick && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        openRowByUser(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace ui

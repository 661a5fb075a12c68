/*
 * Keeps the found paths as bytes in blocks and serves them to the view as rows. Each entry in
 * m_files points into a block, so the blocks must live as long as the entries. Added files stay
 * out of rowCount until showAdded moves m_shown up to the number of entries.
 */
#include "ui/finder/found_files_model.h"

#include "host/dos_path.h"

#include <algorithm>

namespace ui {

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

} // namespace

void FoundFilesModel::addBlock(std::size_t bytes)
{
    // A path longer than a standard block gets one of exactly its own size; whatever room the
    // previous block had left stays unused.
    m_room = std::max(bytes, kBlockBytes);
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_room));
    m_free = m_blocks.back().get();
}

bool FoundFilesModel::showAdded()
{
    const int total = static_cast<int>(m_files.size());
    if (total == m_shown)
        return false;
    // With 5 rows shown and 8 files held, this announces rows 5 to 7. m_shown may change only
    // between the begin and end calls, which keep the view in step.
    beginInsertRows({}, m_shown, total - 1);
    m_shown = total;
    endInsertRows();
    return true;
}

void FoundFilesModel::blank()
{
    // Entries and row count stay as they are; pathOf returns nothing for every row until clear
    // lifts the flag.
    m_blank = true;
    if (m_shown > 0)
        emit dataChanged(index(0), index(m_shown - 1), {Qt::DisplayRole});
}

void FoundFilesModel::clear()
{
    beginResetModel();
    m_files.clear();
    m_blocks.clear();
    m_free = nullptr;
    // With no room left, the next non-empty path makes add start a new block instead of writing
    // through the null m_free.
    m_room = 0;
    m_shown = 0;
    m_blank = false;
    endResetModel();
}

std::string_view FoundFilesModel::pathOf(int row) const
{
    if (m_blank)
        return {};
    const Found& found = m_files[static_cast<std::size_t>(row)];
    return {found.path, found.length};
}

search::FoundFile FoundFilesModel::file(int row) const
{
    return {std::string(pathOf(row)), m_files[static_cast<std::size_t>(row)].folder};
}

int FoundFilesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

QVariant FoundFilesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return QString::fromUtf8(host::displayName(pathOf(index.row())));
}

Qt::ItemFlags FoundFilesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Those the program's other lists give their entries (a list widget's items).
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

} // namespace ui

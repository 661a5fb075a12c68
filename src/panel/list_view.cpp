/*
 * Turns the sorted entries and a requested scroll position into a snapshot of the visible rows,
 * making texts for those rows alone. The usable count is settled first, then the scroll range,
 * then the top row, since each is derived from the one before. A list without files returns early
 * with a first row of its own.
 */
#include "panel/list_view.h"

#include <algorithm>

namespace panel {

namespace {

void fillFileRow(RowView& row, const FileEntry& e, int index, shell::ShowMode view, std::string_view separator)
{
    row.entryIndex = index;
    row.nameText = nameCellText(e);
    row.tooltip = displayText(e);
    row.textColor = e.foreColor;
    row.backColor = e.backColor;
    row.nameEnabled = row.detailEnabled = true;
    row.detailText = detailText(e, view, separator);
    if (view == shell::ShowMode::All) {
        row.dateText = dateText(e.mtime);
        row.timeText = timeText(e.mtime);
        row.dateEnabled = row.timeEnabled = true;
    }
}

} // namespace

ListView buildListView(const std::vector<FileEntry>& entries, int fileCount, std::uint64_t totalBytes, int topRow,
                       shell::ShowMode view, std::string_view separator)
{
    ListView lv;
    const int count = std::clamp<int>(fileCount, 0, static_cast<int>(entries.size()));
    // The count is tested first, so front() is not reached on an empty vector.
    lv.noFiles = count == 0 || entries.front().isEmpty();

    if (lv.noFiles) {
        RowView& first = lv.rows[0];
        first.nameText = kNoFilesText;
        first.detailText = "0";
        first.textColor = kNoColorLine;
        first.nameEnabled = first.detailEnabled = first.dateEnabled = first.timeEnabled = true;
        lv.countText = fileCountText(0);
        lv.usingText = totalBytesText(0, separator);
        return lv;
    }

    lv.scrollVisible = count > kRows;
    lv.scrollMax = lv.scrollVisible ? count - kRows : 0;
    // With 20 rows and 50 files scrollMax is 30, so a topRow of 45 is pulled back to 30 and the
    // rows show entries 30 to 49.
    lv.topRow = std::clamp(topRow, 0, lv.scrollMax);
    for (int r = 0; r < kRows; ++r) {
        const int index = lv.topRow + r;
        if (index >= count)
            break;
        fillFileRow(lv.rows[static_cast<size_t>(r)], entries[static_cast<size_t>(index)], index, view, separator);
    }
    lv.countText = fileCountText(count);
    lv.usingText = totalBytesText(totalBytes, separator);
    return lv;
}

} // namespace panel

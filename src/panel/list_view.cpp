#include "panel/list_view.h"

#include <algorithm>

namespace panel {

namespace {

void fillFileRow(RowView& row, const File_Entry& e, int index, Show_Kind view,
                 std::string_view separator)
{
    row.entryIndex = index;
    row.nameText = nameCellText(e);
    row.tooltip = displayText(e);
    row.textColor = e.Fore_Color;
    row.backColor = e.Back_Color;
    row.nameEnabled = row.detailEnabled = true;
    row.detailText = detailText(e, view, separator);
    if (view == Show_Kind::All) {
        row.dateText = dateText(e.Mtime);
        row.timeText = timeText(e.Mtime);
        row.dateEnabled = row.timeEnabled = true;
    }
}

} // namespace

ListView buildListView(const std::vector<File_Entry>& entries, int fileCount,
                       std::uint64_t totalBytes, int topRow, Show_Kind view,
                       std::string_view separator)
{
    ListView lv;
    const int count = std::clamp<int>(fileCount, 0, static_cast<int>(entries.size()));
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
    lv.topRow = std::clamp(topRow, 0, lv.scrollMax);
    for (int r = 0; r < kRows; ++r) {
        const int index = lv.topRow + r;
        if (index >= count)
            break;
        fillFileRow(lv.rows[static_cast<size_t>(r)], entries[static_cast<size_t>(index)], index,
                    view, separator);
    }
    lv.countText = fileCountText(count);
    lv.usingText = totalBytesText(totalBytes, separator);
    return lv;
}

} // namespace panel

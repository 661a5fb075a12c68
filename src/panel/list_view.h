#pragma once
// What the 20 rows of the file list, its scroll bar and its totals show for a scroll position:
// the window paints this and nothing else. Costs the same for any length of list.

#include "panel/file_entry.h"
#include "panel/row_texts.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace panel {

struct RowView {
    std::string nameText; // File_name
    std::string detailText; // File_attribs
    std::string dateText; // Date_lbl (All view)
    std::string timeText; // Time_lbl (All view)
    // Palette indexes of every cell of the row. A colour number outside 0..15 comes from a
    // hand-edited settings file and is passed on as loaded; the window keeps the cell's colour.
    int textColor = kNormalBack;
    int backColor = kNormalBack;
    bool nameEnabled = false;
    bool detailEnabled = false;
    bool dateEnabled = false;
    bool timeEnabled = false;
    std::string tooltip; // the whole name; empty on rows without a file
    int entryIndex = -1; // index into entries of the file shown, -1 for none
};

struct ListView {
    std::array<RowView, kRows> rows;
    bool noFiles = false; // row 0 shows "No Files"
    int topRow = 0; // index into entries of row 0, kept within the scroll range
    bool scrollVisible = false;
    int scrollMax = 0;
    std::string countText; // NoOfFiles_lbl
    std::string usingText; // Using_lbl
};

inline constexpr const char* kNoFilesText = "No Files";

ListView buildListView(const std::vector<FileEntry>& entries, int fileCount, std::uint64_t totalBytes, int topRow,
                       shell::ShowMode view, std::string_view separator);

} // namespace panel

#pragma once
// The current entry: the file last pressed in the rows, which drops on the drive buttons and
// the tool panels act on. The list may have been refilled since the press, so the file is
// found again by its full path.

#include "host/result.h"
#include "panel/file_entry.h"

#include <string_view>
#include <vector>

namespace panel {

// listShowsFiles: the list holds files and shows them. pressedIndex and pressedPath tell where
// the pressed file was and what its full path is; pressedPath is empty until a row is pressed,
// and until then the first file of the list is the current entry. A file no longer listed
// fails as "No such file or directory".
host::Result<const FileEntry*> currentEntry(const std::vector<FileEntry>& entries, bool listShowsFiles,
                                            int pressedIndex, std::string_view pressedPath);

} // namespace panel

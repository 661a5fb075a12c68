#pragma once
// Renaming the selected file (by name within the current directory) or a directory (by full
// paths as typed). A new name that exists already, also the old name itself, is refused with
// the host's text and nothing changes.

#include "host/result.h"

#include <string_view>

namespace host {
class Drives;
}

namespace fileops {

// directory + "\" + name on both sides; no "\" is added after a drive root.
host::Status renameFile(const host::Drives& drives, std::string_view directory, std::string_view oldName,
                        std::string_view newName);
host::Status renameDirectory(const host::Drives& drives, std::string_view oldPath, std::string_view newPath);

} // namespace fileops

#pragma once
// Renaming the selected file (by name within the current directory) or a directory (by full
// paths as typed). A new name that exists already, also the old name itself, is refused with
// the host's text and nothing changes.

#include "fileops/undo_record.h"
#include "host/dir_identity.h"
#include "host/result.h"
#include "shell/selected_file.h"

#include <optional>
#include <string_view>

namespace host {
class Drives;
}

namespace fileops {

// directory + "\" + name on both sides; no "\" is added after a drive root.
host::Status renameFile(const host::Drives& drives, std::string_view directory, std::string_view oldName,
                        std::string_view newName);
// listed, when given: oldPath is the tree's directory as listed and listed the directory the tree
// showed there, so only that very directory is renamed, reached by its names exactly as shown,
// never another case of a name gone since; one changed since it was listed is refused.
// undo, when given, receives the step of a rename that was made, here and below.
host::Status renameDirectory(const host::Drives& drives, std::string_view oldPath, std::string_view newPath,
                             const std::optional<host::DirIdentity>& listed = std::nullopt, UndoRecord* undo = nullptr);
// A selected file, within the directory it was listed in (see host::ListedDir): its name exactly
// as listed, else "No such file or directory"; a folder changed since it was listed is refused.
// The new name is a name, without a directory.
host::Status renameListedFile(const host::Drives& drives, const shell::SelectedFile& file, std::string_view newName,
                              UndoRecord* undo = nullptr);
// The file the rename window names: the first of the selection, renamed as above; with none
// selected, "No such file or directory".
host::Status renameFirstSelected(const host::Drives& drives, const shell::SelectedFiles& selected,
                                 std::string_view newName, UndoRecord* undo = nullptr);

} // namespace fileops

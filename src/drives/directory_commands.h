#pragma once
// The directory commands of the tree: creating a directory from the typed path and deleting
// the current directory's whole tree.

#include "fileops/deleted_files.h"
#include "fileops/undo_record.h"
#include "host/dir_identity.h"
#include "host/dos_path.h"
#include "host/result.h"

#include <functional>
#include <string>
#include <string_view>

namespace host {
class Drives;
}

namespace drives {

// What the create window's text box holds when it opens: the directory and a "\" (a root ends
// in one already).
std::string createDirectoryPrefill(const host::DosPath& current);

// The typed text as a full DOS path ("." and ".." folded, never above the root); an error for an
// empty text or one that does not start with a drive.
host::Result<host::DosPath> typedDirectoryPath(std::string_view typed);

// Creates the directory the typed text names; the host's error when it cannot. One typed into
// shown, the tree's directory, is made in the directory `listed` the tree showed there, or
// refused when that has changed since it was listed. undo, when given, receives the step of the
// directory made.
host::Status createDirectory(const host::Drives& drives, std::string_view typed, const host::DosPath& shown,
                             const host::DirIdentity& listed, fileops::UndoRecord* undo = nullptr);

inline constexpr const char* kRootDeleteRefusal = "You can not delete the root directory";

// "Are you sure you want to delete this directory?", a line break, an empty line, the path in
// upper case.
std::string deleteTreeQuestion(const host::DosPath& dir);

// A root has fewer than four characters.
bool isRootPath(const host::DosPath& dir);

struct DeleteTreeProgress {
    // The full DOS path of each file just before it is deleted.
    std::function<void(const std::string& path)> beforeFile;
    // The full DOS path of each directory once it is removed.
    std::function<void(const std::string& path)> directoryRemoved;
};

// Deletes dir with everything below it, depth first (each directory's subdirectories in name
// order, then its files, then the directory). Links are removed as links and other mounted file
// systems are left alone. Hidden files stay, so their directory remains and the walk stops with
// the host's "Directory not empty"; a read-only file stops it with "Permission denied". What was
// deleted before a failure stays deleted. A root is refused with kRootDeleteRefusal. dir is the
// path the tree shows and listed the directory the tree showed there: only that very directory
// is deleted, reached by its names exactly as shown; one changed since is refused and nothing is
// deleted (see host::ListedDir).
host::Status deleteDirectoryTree(const host::Drives& drives, const host::DosPath& dir, const host::DirIdentity& listed,
                                 const DeleteTreeProgress& progress = {});

// Moves dir with everything below it to the Trash in one piece (see host::moveTreeToTrash) and
// adds it to record. A root is refused with kRootDeleteRefusal; dir and listed are taken as
// deleteDirectoryTree takes them.
host::TrashMove trashDirectoryTree(const host::Drives& drives, const host::TrashPlaces& places,
                                   const host::DosPath& dir, const host::DirIdentity& listed,
                                   fileops::DeletedFiles& record);

} // namespace drives

#pragma once
// The moves that undo a file operation. Each acts only on an entry that is still as the
// operation left it (see FileStamp), inside a folder held open (see ListedDir), and never
// replaces a name that is taken: what changed since stays as it is.

#include "host/result.h"
#include "host/trash.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class DestinationDir;
class ListedDir;

// A file as an operation left it, looked at without following a link.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    bool directory = false;
};

Result<FileStamp> stampOf(const ListedDir& dir, std::string_view dosName);
// The file written as hostName (see DestinationDir::hostNameFor).
Result<FileStamp> stampOf(const DestinationDir& dir, const std::string& hostName);
// Still the same: a directory by device and inode (its size and time follow its contents), any
// other entry also by size and modification time.
bool sameAsLeft(const FileStamp& now, const FileStamp& left);

// Moves name of `at`, still as left, back to backName of `back`. A name taken there in any case
// is refused with "File exists". Within one file system the entry is renamed; across file systems a
// regular file is copied back and then removed where it was.
Status moveBack(const ListedDir& at, std::string_view dosName, const FileStamp& left, const ListedDir& back,
                std::string_view backName);
// Renames name of `at`, still as left, back to backName in the same directory, by the rules of
// ListedDir::rename.
Status renameBack(const ListedDir& at, std::string_view dosName, const FileStamp& left, std::string_view backName);
// Moves name of `at`, still as left, to the Trash.
Status trashIfUnchanged(const TrashPlaces& places, const ListedDir& at, std::string_view dosName,
                        const FileStamp& left);
// Removes the directory name of `at` when it is still the one left and still empty.
Status removeEmptyDirectory(const ListedDir& at, std::string_view dosName, const FileStamp& left);

} // namespace host

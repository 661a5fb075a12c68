/*
 * Takes back file operations by checking that an entry still matches the stamp taken of it, and
 * only then moving, renaming, trashing or removing it. The four undo functions all go through
 * unchangedName first, which compares a fresh stamp with the one left and ends the undo with an
 * error before anything is touched. The folders are reached by open descriptors. Only moveBack can
 * need more than one step, as a move across file systems becomes a copy followed by a removal.
 */
#include "host/undo_moves.h"

#include "host/destination_dir.h"
#include "host/file_copy.h"
#include "host/listed_dir.h"
#include "host/rename_no_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {

namespace {

// The time becomes a single count of nanoseconds: 2 s and 5 ns give 2000000005. Widening the
// seconds before the multiplication keeps the product in 64 bits.
FileStamp stampFrom(const struct stat& st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, S_ISDIR(st.st_mode)};
}

// The entry name of the open directory dirFd, a link as a link.
Result<FileStamp> stampAt(int dirFd, const std::string& name)
{
    struct stat st;
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    return stampFrom(st);
}

Error changedError()
{
    return Error{ESTALE, "Changed since the operation"};
}

// The entry's own name in the open directory, once it is known to be still as left.
Result<std::string> unchangedName(const ListedDir& at, std::string_view dosName, const FileStamp& left)
{
    const Result<FileStamp> now = stampOf(at, dosName);
    // An entry that is gone counts as changed; other errors, such as a refused access, are passed
    // on as they are.
    if (!now)
        return now.error().code == ENOENT ? changedError() : now.error();
    if (!sameAsLeft(*now, left))
        return changedError();
    return std::string(dosName);
}

} // namespace

Result<FileStamp> stampOf(const ListedDir& dir, std::string_view dosName)
{
    const Result<std::string> name = dir.entryName(dosName);
    if (!name)
        return name.error();
    return stampAt(dir.descriptor(), *name);
}

Result<FileStamp> stampOf(const DestinationDir& dir, const std::string& hostName)
{
    return stampAt(dir.descriptor(), hostName);
}

bool sameAsLeft(const FileStamp& now, const FileStamp& left)
{
    // An inode number is unique only within its device, and may be given to a new entry once the
    // old one is deleted.
    if (now.device != left.device || now.inode != left.inode || now.directory != left.directory)
        return false;
    return now.directory || (now.size == left.size && now.mtimeNs == left.mtimeNs);
}

Status moveBack(const ListedDir& at, std::string_view dosName, const FileStamp& left, const ListedDir& back,
                std::string_view backName)
{
    const Result<std::string> name = unchangedName(at, dosName, left);
    if (!name)
        return name.error();
    if (Result<std::string> checked = back.entryName(backName); !checked)
        return checked.error();
    Result<DestinationDir> into = DestinationDir::open(back);
    if (!into)
        return into.error();
    // This comes before the rename because a name differing only in case would not stop a rename
    // on a case-sensitive file system.
    if (into->holds(backName))
        return errorFromErrno(EEXIST);
    const std::string target(backName);
    // The result is 0 or an errno value; EXDEV alone goes on to the copy.
    if (const int moved = renameNoReplace(at.descriptor(), name->c_str(), back.descriptor(), target.c_str());
        moved != EXDEV)
        return moved == 0 ? Status() : errorFromErrno(moved);
    // Across file systems the file is copied back; the moved one goes only once the copy stands
    // and it is still as left.
    if (left.directory)
        return errorFromErrno(EXDEV);
    if (Status copied = copyInto(at, *name, *into, Replace::Never); !copied)
        return copied;
    // The copy takes time, and a write meanwhile could be missing from it. The file then stays
    // where it is, beside the copy.
    if (const Result<std::string> still = unchangedName(at, *name, left); !still)
        return still.error();
    if (::unlinkat(at.descriptor(), name->c_str(), 0) != 0)
        return lastError();
    return {};
}

Status renameBack(const ListedDir& at, std::string_view dosName, const FileStamp& left, std::string_view backName)
{
    const Result<std::string> name = unchangedName(at, dosName, left);
    if (!name)
        return name.error();
    return at.rename(*name, backName);
}

Status trashIfUnchanged(const TrashPlaces& places, const ListedDir& at, std::string_view dosName, const FileStamp& left)
{
    const Result<std::string> name = unchangedName(at, dosName, left);
    if (!name)
        return name.error();
    const TrashMove move = moveToTrash(places, at, *name);
    if (move.kind != TrashMove::Kind::Trashed)
        return move.error;
    return {};
}

Status removeEmptyDirectory(const ListedDir& at, std::string_view dosName, const FileStamp& left)
{
    const Result<std::string> name = unchangedName(at, dosName, left);
    if (!name)
        return name.error();
    if (!left.directory)
        return errorFromErrno(ENOTDIR);
    // The kernel itself refuses a directory with entries, so no separate look inside is needed,
    // which something created in between could outdate.
    if (::unlinkat(at.descriptor(), name->c_str(), AT_REMOVEDIR) != 0)
        return lastError();
    return {};
}

} // namespace host

#pragma once
// A directory of a listing, opened again for an operation on one of its files, on the tree's
// directory it holds, or in the tree's directory itself. It is opened by the path it was listed
// under and used only while it is still the directory that was listed (same device and inode),
// so a folder renamed away and replaced, also by a link to somewhere else, never leads an
// operation to another directory's file. A folder the user entered through a link stays usable:
// the link is followed, as the listing followed it. Its entries are then reached relative to the
// open directory, by the names exactly as listed.

#include "host/dir_identity.h"
#include "host/dos_path.h"
#include "host/file_services.h"
#include "host/result.h"
#include "host/unique_fd.h"

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <utility>

namespace host {

class Drives;

// The identity of dir now, reached by its names exactly as given; unknown when it cannot be.
DirIdentity directoryIdentity(const Drives& drives, const DosPath& dir);

// The refusal of an operation on a file whose folder is no longer the one listed; spared says
// what was not done.
Error folderChangedError(const DosPath& dir, std::string_view spared = "nothing was done to its file");

class ListedDir {
public:
    // Fails with folderChangedError when dir is now another directory than listed.
    static Result<ListedDir> open(const Drives& drives, const DosPath& dir, const DirIdentity& listed);
    ListedDir(ListedDir&& other) noexcept = default;
    ListedDir& operator=(ListedDir&& other) noexcept = default;
    ListedDir(const ListedDir&) = delete;
    ListedDir& operator=(const ListedDir&) = delete;

    const DosPath& dosPath() const { return m_dos; }
    const DirIdentity& identity() const { return m_identity; }
    // The open directory, for calls relative to it while this is alive.
    int descriptor() const { return m_fd.get(); }
    // A descriptor of the open directory of its own, for work that may outlast this one.
    UniqueFd duplicateDescriptor() const;
    // The host name of dosName inside the open directory, for calls relative to descriptor().
    // Refuses names a DOS path cannot carry.
    Result<std::string> entryName(std::string_view dosName) const;
    // The path by which another program is handed name: the directory's path as listed.
    Result<std::string> pathForProgram(std::string_view dosName) const;

    // The file name names exactly (a final link followed), never another case of it.
    Result<FileInfo> fileInfo(std::string_view dosName) const;
    // Deletes name (a link as a link); a directory and a read-only file are refused.
    Status deleteFile(std::string_view dosName) const;
    // The entry name, which must be the directory `listed` (when known) or a link to it; its own
    // status, a link's when it is one. A directory of that name that is another than listed is
    // refused with folderChangedError.
    Result<struct stat> listedSubdirectory(std::string_view dosName, const DirIdentity& listed) const;
    // Creates the directory name inside this one; a name taken in any case is refused as EEXIST.
    Status makeDirectory(std::string_view dosName) const;
    // Renames within the directory. The new name is refused when any case of it is taken by
    // another file; the file may take another case of its own name.
    Status rename(std::string_view oldName, std::string_view newName) const;

private:
    ListedDir(UniqueFd fd, DosPath dos, std::string host, DirIdentity identity);
    // The host name of dosName and its entry's own status (a link's, when it is one).
    Result<std::pair<std::string, struct stat>> ownEntry(std::string_view dosName) const;

    UniqueFd m_fd;
    DosPath m_dos;
    std::string m_host;
    DirIdentity m_identity;
};

} // namespace host

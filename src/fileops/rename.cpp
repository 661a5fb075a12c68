#include "fileops/rename.h"

#include "host/file_services.h"
#include "host/listed_dir.h"

#include <cerrno>

namespace fileops {

host::Status renameFile(const host::Drives& drives, std::string_view directory, std::string_view oldName,
                        std::string_view newName)
{
    return renameDirectory(drives, host::joinDos(directory, oldName), host::joinDos(directory, newName));
}

host::Status renameDirectory(const host::Drives& drives, std::string_view oldPath, std::string_view newPath,
                             bool oldAsListed)
{
    const std::optional<host::DosPath> from = host::DosPath::parse(oldPath);
    if (!from)
        return host::errorFromErrno(ENOENT);
    const std::optional<host::DosPath> to = host::DosPath::parse(newPath);
    if (!to)
        return host::errorFromErrno(EINVAL);
    return host::renamePath(drives, *from, *to, oldAsListed);
}

host::Status renameListedFile(const host::Drives& drives, const shell::SelectedFile& file, std::string_view newName)
{
    const std::optional<host::DosPath> path = host::DosPath::parse(file.path);
    if (!path || path->isRoot())
        return host::errorFromErrno(ENOENT);
    const host::Result<host::ListedDir> dir = host::ListedDir::open(drives, path->parent(), file.dir);
    if (!dir)
        return dir.error();
    return dir->rename(path->name(), newName);
}

} // namespace fileops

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
                             const std::optional<host::DirIdentity>& listed)
{
    const host::Result<host::DosPath> from = host::toDosPath(oldPath);
    if (!from)
        return from.error();
    const std::optional<host::DosPath> to = host::DosPath::parse(newPath);
    if (!to)
        return host::errorFromErrno(EINVAL);
    if (!listed || from->isRoot())
        return host::renamePath(drives, *from, *to);
    const host::Result<host::ListedDir> parent = host::ListedDir::open(drives, from->parent(), {});
    if (!parent)
        return parent.error();
    if (const host::Result<struct stat> shown = parent->listedSubdirectory(from->name(), *listed); !shown)
        return shown.error();
    return host::renamePath(drives, *from, *to, &*parent);
}

host::Status renameListedFile(const host::Drives& drives, const shell::SelectedFile& file, std::string_view newName)
{
    const host::Result<host::DosPath> path = host::toFilePath(file.path);
    if (!path)
        return path.error();
    const host::Result<host::ListedDir> dir = host::ListedDir::open(drives, path->parent(), file.dir);
    if (!dir)
        return dir.error();
    return dir->rename(path->name(), newName);
}

host::Status renameFirstSelected(const host::Drives& drives, const shell::SelectedFiles& selected,
                                 std::string_view newName)
{
    if (selected.empty())
        return host::errorFromErrno(ENOENT);
    return renameListedFile(drives, selected.front(), newName);
}

} // namespace fileops

/*
 * Renames files and directories and returns the host's status, noting an undo step for a rename
 * that succeeded. Requests end either in a rename by full paths or in one inside a parent
 * directory held open, the latter for entries taken from a listing. Results that may need a step
 * pass through recorded, which looks at the entry under its new name.
 */
#include "fileops/rename.h"

#include "host/file_services.h"
#include "host/listed_dir.h"

#include <cerrno>
#include <functional>

namespace fileops {

namespace {

// The rename from original, listed in originalDir, that left the entry leftStep finds.
host::Status recorded(const host::Status& renamed, UndoRecord* undo,
                      const std::function<std::optional<UndoStep>()>& leftStep, const std::string& original,
                      const host::DirIdentity& originalDir)
{
    // leftStep runs only after a successful rename, since it stamps the entry at its new place.
    // When it finds nothing, the rename still counts as successful and just has no undo step.
    if (!renamed || !undo)
        return renamed;
    std::optional<UndoStep> step = leftStep();
    if (step) {
        step->original = original;
        step->originalDir = originalDir;
        undo->push_back(std::move(*step));
    }
    return renamed;
}

} // namespace

host::Status renameFile(const host::Drives& drives, std::string_view directory, std::string_view oldName,
                        std::string_view newName)
{
    // Passes neither a listed identity nor an undo record, so the rename goes by the two paths
    // alone and leaves no step.
    return renameDirectory(drives, host::joinDos(directory, oldName), host::joinDos(directory, newName));
}

host::Status renameDirectory(const host::Drives& drives, std::string_view oldPath, std::string_view newPath,
                             const std::optional<host::DirIdentity>& listed, UndoRecord* undo)
{
    const host::Result<host::DosPath> from = host::toDosPath(oldPath);
    if (!from)
        return from.error();
    const std::optional<host::DosPath> to = host::DosPath::parse(newPath);
    if (!to)
        return host::errorFromErrno(EINVAL);
    const auto leftAtTarget = [&] { return stepLeftAt(drives, UndoStep::Kind::Rename, *to); };
    // A root has no parent directory to be looked up in, so it goes by path even when an identity
    // was given.
    if (!listed || from->isRoot())
        return recorded(host::renamePath(drives, *from, *to), undo, leftAtTarget, from->text(),
                        host::directoryIdentity(drives, from->parent()));
    const host::Result<host::ListedDir> parent = host::ListedDir::open(drives, from->parent(), {});
    if (!parent)
        return parent.error();
    if (const host::Result<struct stat> shown = parent->listedSubdirectory(from->name(), *listed); !shown)
        return shown.error();
    // A new path in another directory, such as C:\A\X to C:\B\Y, needs the rename by paths, with
    // the old parent still passed along open; C:\A\X to C:\A\Y stays within the one open
    // directory.
    if (!(to->parent() == from->parent()))
        return recorded(host::renamePath(drives, *from, *to, &*parent), undo, leftAtTarget, from->text(),
                        parent->identity());
    return recorded(
        parent->rename(from->name(), to->name()), undo,
        [&] { return stepLeftIn(*parent, UndoStep::Kind::Rename, to->name()); }, from->text(), parent->identity());
}

host::Status renameListedFile(const host::Drives& drives, const shell::SelectedFile& file, std::string_view newName,
                              UndoRecord* undo)
{
    const host::Result<host::DosPath> path = host::toFilePath(file.path);
    if (!path)
        return path.error();
    const host::Result<host::ListedDir> dir = host::ListedDir::open(drives, path->parent(), file.dir);
    if (!dir)
        return dir.error();
    return recorded(
        dir->rename(path->name(), newName), undo, [&] { return stepLeftIn(*dir, UndoStep::Kind::Rename, newName); },
        file.path, dir->identity());
}

host::Status renameFirstSelected(const host::Drives& drives, const shell::SelectedFiles& selected,
                                 std::string_view newName, UndoRecord* undo)
{
    // Must come first: front() on an empty selection is undefined.
    if (selected.empty())
        return host::errorFromErrno(ENOENT);
    return renameListedFile(drives, selected.front(), newName, undo);
}

} // namespace fileops

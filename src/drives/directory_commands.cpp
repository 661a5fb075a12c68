/*
 * Creates a directory from typed text and removes a directory tree, either for good or into the
 * Trash. Both removals refuse a root, open the parent directory, and hand the host the last name
 * together with the identity the tree listed. Creation and the move to the Trash can add what they
 * did to a record the caller passes in, while deletion for good only reports progress.
 */
#include "drives/directory_commands.h"

#include "host/drives.h"
#include "host/file_services.h"
#include "host/listed_dir.h"
#include "host/trash.h"
#include "host/tree_delete.h"

#include <cerrno>
#include <optional>

namespace drives {

namespace {

constexpr const char* kFullPathNeeded = "Type the full path of the directory, for example C:\\NEWDIR";

// The DOS path of a directory below start, from the walk's "/"-separated relative form.
std::string dosDirBelow(const std::string& startText, std::string_view relative)
{
    // Each part is converted and joined on its own: "a/b" adds the DOS name of a, then that of b.
    // An empty relative path gives the start directory itself.
    std::string out = startText;
    size_t pos = 0;
    while (pos < relative.size()) {
        size_t end = relative.find('/', pos);
        if (end == std::string_view::npos)
            end = relative.size();
        out = host::joinDos(out, host::dosNameFromHost(relative.substr(pos, end - pos)));
        pos = end + 1;
    }
    return out;
}

} // namespace

std::string createDirectoryPrefill(const host::DosPath& current)
{
    const std::string text = current.text();
    return current.isRoot() ? text : text + "\\";
}

host::Result<host::DosPath> typedDirectoryPath(std::string_view typed)
{
    const std::optional<host::DosPath> path = host::DosPath::parse(typed);
    if (!path)
        return host::Error{0, kFullPathNeeded};
    return *path;
}

host::Status createDirectory(const host::Drives& drives, std::string_view typed, const host::DosPath& shown,
                             const host::DirIdentity& listed, fileops::UndoRecord* undo)
{
    const host::Result<host::DosPath> path = typedDirectoryPath(typed);
    if (!path)
        return path.error();
    // Declared outside the lambda so that the open directory is still there for the undo step
    // below. Empty means the new directory was made by its path.
    std::optional<host::ListedDir> in; // the shown directory, when the new one is made in it
    const host::Status created = [&]() -> host::Status {
        // With C:\WORK shown, C:\WORK\NEW goes through the listed directory, while C:\WORK\NEW\SUB
        // is made by path and listed plays no part.
        if (path->isRoot() || !(path->parent() == shown))
            return host::makeDirectory(drives, *path);
        host::Result<host::ListedDir> dir = host::ListedDir::open(drives, shown, listed);
        // ESTALE is reworded to name the shown folder and say nothing was created; other errors
        // pass through as they are.
        if (!dir)
            return dir.error().code == ESTALE ? host::folderChangedError(shown, "nothing was created in it")
                                              : dir.error();
        in.emplace(std::move(dir).value());
        return in->makeDirectory(path->name());
    }();
    constexpr fileops::UndoStep::Kind kMade = fileops::UndoStep::Kind::MakeDirectory;
    // A step that cannot be had is no failure: the directory stays made, undo is left as it was,
    // and success is returned.
    if (created && undo)
        if (std::optional<fileops::UndoStep> step =
                in ? fileops::stepLeftIn(*in, kMade, path->name()) : fileops::stepLeftAt(drives, kMade, *path))
            undo->push_back(std::move(*step));
    return created;
}

std::string deleteTreeQuestion(const host::DosPath& dir)
{
    return "Are you sure you want to delete this directory?\r\n\r\n" + host::upperCase(dir.text());
}

bool isRootPath(const host::DosPath& dir)
{
    // "C:\" has three characters, and the shortest path below a root, such as "C:\A", has four.
    return dir.text().size() < 4;
}

host::Status deleteDirectoryTree(const host::Drives& drives, const host::DosPath& dir, const host::DirIdentity& listed,
                                 const DeleteTreeProgress& progress)
{
    if (isRootPath(dir))
        return host::Error{0, kRootDeleteRefusal};
    // The parent is opened with an empty identity. listed belongs to dir itself and goes to
    // deleteTree with its name.
    const host::Result<host::ListedDir> parent = host::ListedDir::open(drives, dir.parent(), {});
    if (!parent)
        return parent.error();

    const std::string startText = dir.text();
    // The label shows one path per file; its directory part is built once per directory.
    std::string lastRelative;
    // This and lastRelative must change together. They start as a matching pair, the empty
    // relative path and the start directory, so files directly in dir need no conversion.
    std::string lastDosDir = startText;
    // The callbacks hold references to locals of this function, so they may be used only until it
    // returns. One the caller left empty stays unset here too.
    host::TreeDeleteEvents events;
    if (progress.beforeFile) {
        events.beforeFile = [&](std::string_view relative, std::string_view name) {
            if (relative != lastRelative) {
                lastRelative = relative;
                lastDosDir = dosDirBelow(startText, relative);
            }
            progress.beforeFile(host::joinDos(lastDosDir, host::dosNameFromHost(name)));
        };
    }
    if (progress.directoryRemoved) {
        events.directoryRemoved = [&](std::string_view relative) {
            progress.directoryRemoved(dosDirBelow(startText, relative));
        };
    }
    return host::deleteTree(*parent, dir.name(), listed, events);
}

host::TrashMove trashDirectoryTree(const host::Drives& drives, const host::TrashPlaces& places,
                                   const host::DosPath& dir, const host::DirIdentity& listed,
                                   fileops::DeletedFiles& record)
{
    if (isRootPath(dir))
        return {host::TrashMove::Kind::Failed, {}, host::Error{0, kRootDeleteRefusal}};
    const host::Result<host::ListedDir> parent = host::ListedDir::open(drives, dir.parent(), {});
    if (!parent)
        return {host::TrashMove::Kind::Failed, {}, parent.error()};
    host::TrashMove move = host::moveTreeToTrash(places, *parent, dir.name(), listed);
    // Only a completed move is recorded, with the old path, the parent's identity and the place in
    // the Trash. For any other outcome record is unchanged and the caller must look at the
    // returned kind.
    if (move.kind == host::TrashMove::Kind::Trashed)
        record.push_back({dir.text(), parent->identity(), move.trashed});
    return move;
}

} // namespace drives

/*
 * Builds undo steps for finished file operations and later plays them backwards. A step pairs DOS
 * paths with the identities of their folders and, except for a delete, a stamp of the entry taken
 * after the operation. Undoing reopens the folders against those identities and hands the stamp to
 * the host call that reverses the step. A step that fails becomes a line of text for the caller
 * and does not stop the others.
 */
#include "fileops/undo_record.h"

#include "host/destination_dir.h"
#include "host/listed_dir.h"

#include <cerrno>

namespace fileops {

namespace {

using Kind = UndoStep::Kind;

host::Result<host::ListedDir> folderOf(const host::Drives& drives, const std::string& path,
                                       const host::DirIdentity& identity)
{
    const std::optional<host::DosPath> dos = host::DosPath::parse(path);
    // A root has neither a parent folder nor a name within one, so no step can be undone there.
    if (!dos || dos->isRoot())
        return host::errorFromErrno(EINVAL);
    return host::ListedDir::open(drives, dos->parent(), identity);
}

// Precondition: path parses. undoStep keeps it by calling folderOf on the same path first, which
// turns away one that does not.
std::string nameOf(const std::string& path)
{
    return host::DosPath::parse(path)->name();
}

host::Status undoStep(const host::Drives& drives, const host::TrashPlaces& places, const UndoStep& step)
{
    if (step.kind == Kind::Restore) {
        const host::Result<host::ListedDir> back = folderOf(drives, step.original, step.originalDir);
        if (!back)
            return back.error();
        return host::restoreFromTrash(step.trashed, *back, nameOf(step.original), false);
    }
    const host::Result<host::ListedDir> at = folderOf(drives, step.path, step.dir);
    if (!at)
        return at.error();
    const std::string name = nameOf(step.path);
    switch (step.kind) {
    case Kind::Copy: return host::trashIfUnchanged(places, *at, name, step.left);
    case Kind::MakeDirectory: return host::removeEmptyDirectory(*at, name, step.left);
    default: break;
    }
    const host::Result<host::ListedDir> back = folderOf(drives, step.original, step.originalDir);
    if (!back)
        return back.error();
    // The folders decide here, not the kind: a directory renamed from C:\A\X to C:\B\Y is recorded
    // as Rename, yet it has two folders and goes through moveBack.
    if (back->identity() == at->identity())
        return host::renameBack(*at, name, step.left, nameOf(step.original));
    return host::moveBack(*at, name, step.left, *back, nameOf(step.original));
}

} // namespace

UndoRecord undoOfDelete(const DeletedFiles& deleted)
{
    UndoRecord record;
    for (const DeletedFile& file : deleted) {
        UndoStep step;
        step.kind = Kind::Restore;
        // Serves only as the label in undoOperation's failure line; the restore itself goes by
        // original and trashed.
        step.path = file.path;
        step.original = file.path;
        step.originalDir = file.dir;
        step.trashed = file.trashed;
        record.push_back(std::move(step));
    }
    return record;
}

std::vector<std::string> undoOperation(const host::Drives& drives, const host::TrashPlaces& places, UndoRecord& record)
{
    std::vector<std::string> stayed;
    // Later steps may rest on earlier ones: a file put into a newly made directory has to leave
    // before that directory is empty and can be removed.
    for (auto step = record.rbegin(); step != record.rend(); ++step)
        if (const host::Status undone = undoStep(drives, places, *step); !undone)
            stayed.push_back(host::displayName(step->path) + ": " + undone.error().text);
    // Steps that failed are dropped as well, so a second call does not try them again.
    record.clear();
    return stayed;
}

void UndoRecorder::written(UndoStep::Kind kind, host::DestinationDir& into, std::string_view name,
                           const shell::SelectedFile& source)
{
    if (!m_record)
        return;
    const host::Result<std::string> hostName = into.hostNameFor(name);
    if (!hostName)
        return;
    const host::Result<host::FileStamp> left = host::stampOf(into, *hostName);
    // What cannot be looked at now is left out: the undo then leaves it alone.
    if (!left)
        return;
    UndoStep step;
    step.kind = kind;
    // Built from the host's name rather than the requested one, so that the path names the same
    // entry the stamp was taken of.
    step.path = into.dosPath().child(host::dosNameFromHost(*hostName)).text();
    step.dir = into.identity();
    step.left = *left;
    step.original = source.path;
    step.originalDir = source.dir;
    m_record->push_back(std::move(step));
}

std::optional<UndoStep> stepLeftIn(const host::ListedDir& dir, UndoStep::Kind kind, std::string_view name)
{
    const host::Result<host::FileStamp> left = host::stampOf(dir, name);
    // Without a stamp the undo would have nothing to hold the entry against, so no step is made.
    if (!left)
        return std::nullopt;
    UndoStep step;
    step.kind = kind;
    step.path = dir.dosPath().child(name).text();
    step.dir = dir.identity();
    step.left = *left;
    return step;
}

std::optional<UndoStep> stepLeftAt(const host::Drives& drives, UndoStep::Kind kind, const host::DosPath& path)
{
    const host::Result<host::ListedDir> dir = host::ListedDir::open(drives, path.parent(), {});
    if (!dir)
        return std::nullopt;
    return stepLeftIn(*dir, kind, path.name());
}

} // namespace fileops

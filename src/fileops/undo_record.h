#pragma once
// What the last file operation did, step by step, and undoing it: each step is undone only while
// the file and its folder are still as the operation left them, so an undo never loses data.

#include "fileops/deleted_files.h"
#include "host/dir_identity.h"
#include "host/dos_path.h"
#include "host/trash.h"
#include "host/undo_moves.h"
#include "shell/selected_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class DestinationDir;
class Drives;
class ListedDir;
} // namespace host

namespace fileops {

struct UndoStep {
    enum class Kind {
        Move, // moved from original to path: moved back
        Rename, // renamed from original to path: renamed back
        Restore, // deleted from original to the Trash: put back
        Copy, // copied to path: the copy goes to the Trash
        MakeDirectory, // made at path: removed while still empty
    };
    Kind kind = Kind::Move;
    std::string path; // the DOS path the operation left it at
    host::DirIdentity dir; // the folder of path then
    host::FileStamp left; // the entry as left at path
    std::string original; // Move, Rename, Restore: the DOS path it had before
    host::DirIdentity originalDir; // the folder of original then
    host::TrashedFile trashed; // Restore
};
// In the order the operation did them.
using UndoRecord = std::vector<UndoStep>;

// The undo of a delete to the Trash: its files put back.
UndoRecord undoOfDelete(const DeletedFiles& deleted);

// Undoes record whole, last step first, and empties it. Returns what stayed, one line each: the
// DOS path and why (it changed since, a name is taken, its folder changed).
std::vector<std::string> undoOperation(const host::Drives& drives, const host::TrashPlaces& places, UndoRecord& record);

// Takes down what a copy or move run wrote, as it writes it.
class UndoRecorder {
public:
    // Records nothing without a record.
    explicit UndoRecorder(UndoRecord* record) : m_record(record) {}
    // source was written into `into` as name; kind is Move or Copy.
    void written(UndoStep::Kind kind, host::DestinationDir& into, std::string_view name,
                 const shell::SelectedFile& source);

private:
    UndoRecord* m_record;
};

// The step of an entry the operation left as name in dir, held open (a rename's new name, a new
// directory).
std::optional<UndoStep> stepLeftIn(const host::ListedDir& dir, UndoStep::Kind kind, std::string_view name);
// The same at a path as typed, in the directory that path names now.
std::optional<UndoStep> stepLeftAt(const host::Drives& drives, UndoStep::Kind kind, const host::DosPath& path);

} // namespace fileops

#pragma once
// Deleting the selection, first to last, without a question. Each file leaves the selection as
// it is handled, deleted or not; a file that cannot be deleted (read-only, gone, drive not
// ready) simply stays on disk, and the rescan that follows shows it again. With the Trash, each
// file is moved there instead; a file that cannot go there is deleted for ever only when the
// user says so.

#include "fileops/deleted_files.h"
#include "fileops/progress_observer.h"
#include "shell/selected_file.h"

namespace host {
class Drives;
struct TrashPlaces;
} // namespace host

namespace fileops {

enum class PermanentDeleteAnswer { DeleteForEver, Skip, Cancel };

// Asked once a run, at the first file that cannot go to the Trash; the answer holds for the
// run's later such files.
class PermanentDeleteAsker {
public:
    virtual ~PermanentDeleteAsker() = default;
    // path: the file's DOS path; why: the host's reason it cannot go to the Trash.
    virtual PermanentDeleteAnswer askPermanentDelete(const std::string& path, const host::Error& why) = 0;
};

struct TrashUse {
    const host::TrashPlaces& places;
    PermanentDeleteAsker& asker;
    DeletedFiles& deleted; // receives each file moved to the Trash
};

// Returns the number of files that were deleted (or moved to the Trash).
// errors hears of the files left because their folder changed since it was listed. Without
// trash, files are deleted for ever.
int deleteSelection(const host::Drives& drives, shell::SelectedFiles& selected, ProgressObserver* observer = nullptr,
                    ErrorReporter* errors = nullptr, const TrashUse* trash = nullptr);

} // namespace fileops

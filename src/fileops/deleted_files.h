#pragma once
// What a delete to the Trash did, file by file, and putting those files back: the last delete's
// record is what Undelete restores.

#include "fileops/overwrite_asker.h"
#include "fileops/progress_observer.h"
#include "fileops/run_outcome.h"
#include "host/dir_identity.h"
#include "host/trash.h"

#include <string>
#include <vector>

namespace host {
class Drives;
}

namespace fileops {

struct DeletedFile {
    std::string path; // the DOS path it had
    host::DirIdentity dir; // the folder it was deleted from
    host::TrashedFile trashed;
};
using DeletedFiles = std::vector<DeletedFile>;

// Some file of deleted is still in the Trash as it was left there.
bool anyStillInTrash(const DeletedFiles& deleted);

// Moves the files of deleted that are still in the Trash back to their paths, each into its own
// folder only while that is still the folder it was deleted from. A name taken since is asked
// about as a copy asks; Cancel ends the run there. Files put back, or gone from the Trash, leave
// deleted; errors hears of every other file that stayed.
RunOutcome restoreDeleted(const host::Drives& drives, DeletedFiles& deleted, OverwriteAsker& asker,
                          ErrorReporter& errors);

} // namespace fileops

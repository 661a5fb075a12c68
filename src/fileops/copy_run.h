#pragma once
// Copying the selection into a directory, file by file, first to last. Each copied file leaves
// the selection at once; a skipped file stays. The first error ends the run. The caller shows the
// error, and clears the selection unless the run was cancelled.

#include "fileops/overwrite_asker.h"
#include "fileops/progress_observer.h"
#include "fileops/run_outcome.h"
#include "fileops/undo_record.h"
#include "shell/selected_file.h"

#include <string_view>

namespace host {
class Drives;
}

namespace fileops {

// undo, when given, receives a step for each file copied.
RunOutcome copySelection(const host::Drives& drives, shell::SelectedFiles& selected, std::string_view destinationDir,
                         OverwriteAsker& asker, ProgressObserver& observer, UndoRecord* undo = nullptr);

} // namespace fileops

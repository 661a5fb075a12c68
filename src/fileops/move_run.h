#pragma once
// Moving the selection into a directory, file by file, first to last. The selection is left as
// it is during the run. An error on one file is reported and the run goes on with the next; the
// caller rescans and clears the selection afterwards unless the run was cancelled.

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

struct MoveOutcome : RunOutcome {
    int failedFiles = 0; // files reported to the error reporter
};

// observer may be null: a move shows no progress window, but a long move across file systems
// may still want to let input through. undo, when given, receives a step for each file moved.
MoveOutcome moveSelection(const host::Drives& drives, const shell::SelectedFiles& selected,
                          std::string_view destinationDir, OverwriteAsker& asker, ErrorReporter& errors,
                          ProgressObserver* observer = nullptr, UndoRecord* undo = nullptr);

} // namespace fileops

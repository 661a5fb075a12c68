#pragma once
// Deleting the selection, first to last, without a question. Each file leaves the selection as
// it is handled, deleted or not; a file that cannot be deleted (read-only, gone, drive not
// ready) simply stays on disk, and the rescan that follows shows it again.

#include "fileops/progress_observer.h"
#include "shell/selected_file.h"

namespace host {
class Drives;
}

namespace fileops {

// Returns the number of files that were deleted.
// errors hears of the files left because their folder changed since it was listed.
int deleteSelection(const host::Drives& drives, shell::SelectedFiles& selected, ProgressObserver* observer = nullptr,
                    ErrorReporter* errors = nullptr);

} // namespace fileops

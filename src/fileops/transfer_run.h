#pragma once
// Copying or moving the selection into a directory, file by file, first to last. A copy takes
// each copied file out of the selection at once and leaves a skipped one in it; a move leaves the
// selection as it is, for the caller to rescan and clear it afterwards unless the run was
// cancelled. Both ask before a file replaces another, end at Cancel, and answer every error of a
// file in the one way their caller chose.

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

enum class TransferKind { Copy, Move };

// Whom a run asks and tells as it goes.
struct TransferHooks {
    OverwriteAsker& overwrite; // asked at each name that is taken
    // Hears of each file's error as it happens, and the run goes on with the next file. Without
    // it the first error ends the run, whose outcome carries it for the caller to show.
    ErrorReporter* errors = nullptr;
    // Shown each file and its bytes, and asked before each file after the first whether to stop.
    // A run without one shows nothing and goes to the end.
    ProgressObserver* progress = nullptr;
    UndoRecord* undo = nullptr; // receives a step for each file written
};

RunOutcome transferSelection(const host::Drives& drives, TransferKind kind, shell::SelectedFiles& selected,
                             std::string_view destinationDir, const TransferHooks& hooks);

} // namespace fileops

#include "fileops/move_run.h"

#include "fileops/destination.h"
#include "fileops/overwrite_choice.h"
#include "host/file_copy.h"

namespace fileops {

MoveOutcome moveSelection(const host::Drives& drives, const shell::AppState& state, std::string_view destinationDir,
                          OverwriteAsker& asker, ErrorReporter& errors, ProgressObserver* observer)
{
    MoveOutcome outcome;
    OverwriteChoice choice;
    host::CopyProgress progress;
    if (observer)
        progress = [observer](std::int64_t done, std::int64_t total) { observer->bytes(done, total); };
    const std::vector<shell::Sel_File_Rec> files = state.Sel_Files;
    for (const shell::Sel_File_Rec& file : files) {
        const host::Result<Transfer> transfer = transferOf(file.Path, destinationDir);
        if (!transfer) {
            errors.reportError(file.Path, transfer.error());
            ++outcome.failedFiles;
            continue;
        }
        const Decision decision = choice.decide(drives, transfer->destination, transfer->name, asker);
        if (decision == Decision::Cancel) {
            outcome.kind = RunOutcome::Kind::Cancelled;
            outcome.file = file.Path;
            return outcome;
        }
        if (decision == Decision::Skip)
            continue;
        if (observer)
            observer->beginFile(file.Path, transfer->destinationText);
        if (const host::Status moved = host::moveFile(drives, transfer->source, transfer->destination, progress);
            !moved) {
            errors.reportError(file.Path, moved.error());
            ++outcome.failedFiles;
        }
        if (observer)
            observer->fileDone();
    }
    return outcome;
}

} // namespace fileops

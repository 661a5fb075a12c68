#include "fileops/copy_run.h"

#include "fileops/destination.h"
#include "fileops/overwrite_choice.h"
#include "host/file_copy.h"

namespace fileops {

RunOutcome copySelection(const host::Drives& drives, shell::AppState& state, std::string_view destinationDir,
                         OverwriteAsker& asker, ProgressObserver& observer)
{
    OverwriteChoice choice;
    const size_t count = state.Sel_Files.size();
    size_t position = 0; // index of the file in hand; copied files before it have left
    for (size_t i = 0; i < count; ++i) {
        const std::string path = state.Sel_Files[position].Path;
        const host::Result<Transfer> transfer = transferOf(path, destinationDir);
        if (!transfer)
            return {RunOutcome::Kind::Failed, path, transfer.error()};
        const Decision decision = choice.decide(drives, transfer->destination, transfer->name, asker);
        if (decision == Decision::Cancel)
            return {RunOutcome::Kind::Cancelled, path, {}};
        if (decision == Decision::Skip) {
            ++position;
            continue;
        }
        observer.beginFile(path, transfer->destinationText);
        const host::Status copied =
            host::copyFile(drives, transfer->source, transfer->destination,
                           [&observer](std::int64_t done, std::int64_t total) { observer.bytes(done, total); });
        if (!copied)
            return {RunOutcome::Kind::Failed, path, copied.error()};
        state.Sel_Files.erase(state.Sel_Files.begin() + static_cast<std::ptrdiff_t>(position));
        observer.fileDone();
    }
    return {};
}

} // namespace fileops

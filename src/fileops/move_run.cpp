/*
 * Moves the selected files one at a time into a single directory. Each file gets its destination
 * path, then a decision about a name clash, then its source directory, and is moved through
 * OverwriteChoice::write, which may ask again. Errors are reported and counted without ending the
 * loop; Cancel is the one early return, and files moved before it stay moved.
 */
#include "fileops/move_run.h"

#include "fileops/destination.h"
#include "fileops/listed_sources.h"
#include "fileops/overwrite_choice.h"
#include "host/destination_dir.h"
#include "host/file_copy.h"

#include <optional>

namespace fileops {

MoveOutcome moveSelection(const host::Drives& drives, const shell::SelectedFiles& selected,
                          std::string_view destinationDir, OverwriteAsker& asker, ErrorReporter& errors,
                          ProgressObserver* observer, UndoRecord* undo)
{
    UndoRecorder recorder(undo, drives);
    MoveOutcome outcome;
    OverwriteChoice choice;
    std::optional<host::DestinationDir> into;
    host::CopyProgress progress;
    if (observer)
        progress = [observer](std::int64_t done, std::int64_t total) { observer->bytes(done, total); };
    auto fail = [&](const std::string& path, const host::Error& error) {
        errors.reportError(path, error);
        ++outcome.failedFiles;
    };
    ListedSources sources(drives);
    // The loop walks a copy, so file stays valid even if the caller's selection changes while a
    // question or progress callback runs.
    const std::vector<shell::SelectedFile> files(selected.begin(), selected.end());
    const TransfersInto transfers(destinationDir);
    for (const shell::SelectedFile& file : files) {
        const host::Result<Transfer> transfer = transfers.of(file.path);
        if (!transfer) {
            fail(file.path, transfer.error());
            continue;
        }
        // Opened at the first file with a usable transfer. If opening fails, into stays empty and
        // the next file tries again, so each file gets its own error.
        if (!into) {
            host::Result<host::DestinationDir> opened =
                host::DestinationDir::open(drives, transfer->destination.parent());
            if (!opened) {
                fail(file.path, opened.error());
                continue;
            }
            into.emplace(std::move(opened).value());
        }
        // The exact name is left to the move, which refuses it when taken (see host::Replace::Never).
        OverwriteChoice::Written written{choice.decide(*into, transfer->name, asker, host::NameLookup::AmongNamesRead),
                                         {}};
        if (written.writes()) {
            const host::Result<const host::ListedDir*> from = sources.directoryOf(transfer->source, file.dir);
            if (!from) {
                fail(file.path, from.error());
                continue;
            }
            if (observer)
                observer->beginFile(file.path, transfer->destinationText);
            written = choice.write(written.decision, *into, transfer->name, asker, [&](host::Replace replace) {
                return host::moveInto(**from, transfer->name, *into, replace, progress);
            });
            // A clash answered No or Cancel during the write comes back with its status cleared,
            // so it is neither counted as a failure nor recorded for undo.
            if (!written.status)
                fail(file.path, written.status.error());
            else if (written.writes())
                recorder.written(UndoStep::Kind::Move, *into, transfer->name, file);
            // Also reached when the move failed or was skipped at a late clash, to match the
            // beginFile above.
            if (observer && written.decision != Decision::Cancel)
                observer->fileDone();
        }
        if (written.decision == Decision::Cancel) {
            outcome.kind = RunOutcome::Kind::Cancelled;
            outcome.file = file.path;
            return outcome;
        }
    }
    return outcome;
}

} // namespace fileops

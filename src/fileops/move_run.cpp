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
                          ProgressObserver* observer)
{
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
    const std::vector<shell::SelectedFile> files(selected.begin(), selected.end());
    const TransfersInto transfers(destinationDir);
    for (const shell::SelectedFile& file : files) {
        const host::Result<Transfer> transfer = transfers.of(file.path);
        if (!transfer) {
            fail(file.path, transfer.error());
            continue;
        }
        if (!into) {
            host::Result<host::DestinationDir> opened =
                host::DestinationDir::open(drives, transfer->destination.parent());
            if (!opened) {
                fail(file.path, opened.error());
                continue;
            }
            into.emplace(std::move(opened).value());
        }
        // The exact name is left to the move, which refuses it when taken.
        Decision decision = choice.decide(*into, transfer->name, asker, host::NameLookup::AmongNamesRead);
        if (decision == Decision::Skip)
            continue;
        if (decision != Decision::Cancel) {
            const host::Result<const host::ListedDir*> from = sources.directoryOf(transfer->source, file.dir);
            if (!from) {
                fail(file.path, from.error());
                continue;
            }
            if (observer)
                observer->beginFile(file.path, transfer->destinationText);
            const auto move = [&](host::Replace replace) {
                return host::moveInto(**from, transfer->name, *into, replace, progress);
            };
            host::Status moved = move(decision == Decision::Replace ? host::Replace::Allowed : host::Replace::Never);
            if (decision == Decision::Proceed && host::isNameTaken(moved)) {
                decision = choice.decideTaken(transfer->name, asker);
                moved = decision == Decision::Replace ? move(host::Replace::Allowed) : host::Status{};
            }
            if (!moved)
                fail(file.path, moved.error());
            if (observer)
                observer->fileDone();
        }
        if (decision == Decision::Cancel) {
            outcome.kind = RunOutcome::Kind::Cancelled;
            outcome.file = file.path;
            return outcome;
        }
    }
    return outcome;
}

} // namespace fileops

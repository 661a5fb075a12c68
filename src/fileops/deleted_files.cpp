/*
 * Puts files back from the Trash and rebuilds the record of those that were not restored. Each
 * entry's folder is reopened through ListedSources and the file is first moved back without
 * replacing anything, unless an earlier answer allowed that for the whole run.
 */
#include "fileops/deleted_files.h"

#include "fileops/listed_sources.h"

#include <algorithm>
#include <cerrno>
#include <optional>

namespace fileops {

bool anyStillInTrash(const DeletedFiles& deleted)
{
    return std::any_of(deleted.begin(), deleted.end(),
                       [](const DeletedFile& f) { return host::stillInTrash(f.trashed); });
}

RunOutcome restoreDeleted(const host::Drives& drives, DeletedFiles& deleted, OverwriteAsker& asker,
                          ErrorReporter& errors)
{
    ListedSources folders(drives);
    bool replaceAll = false;
    DeletedFiles kept;
    RunOutcome outcome;
    for (size_t i = 0; i < deleted.size(); ++i) {
        const DeletedFile& file = deleted[i];
        // After Cancel the remaining entries are kept without looking at the Trash; before it, an
        // entry gone from the Trash is dropped silently.
        if (outcome.cancelled() || !host::stillInTrash(file.trashed)) {
            if (outcome.cancelled())
                kept.push_back(file);
            continue;
        }
        const std::optional<host::DosPath> dos = host::DosPath::parse(file.path);
        // A path that does not parse becomes EINVAL here, so dos is dereferenced only when it
        // holds a path.
        const host::Result<const host::ListedDir*> dir =
            dos ? folders.directoryOf(*dos, file.dir)
                : host::Result<const host::ListedDir*>(host::errorFromErrno(EINVAL));
        host::Status restored =
            dir ? host::restoreFromTrash(file.trashed, **dir, dos->name(), replaceAll) : host::Status(dir.error());
        if (!restored && restored.error().code == EEXIST && !replaceAll) {
            const OverwriteAnswer answer = asker.askOverwrite(dos->name());
            if (answer == OverwriteAnswer::Cancel) {
                outcome = {RunOutcome::Kind::Cancelled, file.path, {}};
                kept.push_back(file);
                continue;
            }
            if (answer == OverwriteAnswer::No) {
                kept.push_back(file);
                continue;
            }
            replaceAll = answer == OverwriteAnswer::YesToAll;
            // Passes true, not replaceAll, because a plain Yes covers this one file.
            restored = host::restoreFromTrash(file.trashed, **dir, dos->name(), true);
        }
        if (!restored) {
            errors.reportError(file.path, restored.error());
            kept.push_back(file);
        }
    }
    deleted = std::move(kept);
    return outcome;
}

} // namespace fileops

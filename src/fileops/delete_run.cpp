#include "fileops/delete_run.h"

#include "fileops/listed_sources.h"
#include "host/file_services.h"
#include "host/trash.h"

#include <cerrno>
#include <optional>

namespace fileops {

int deleteSelection(const host::Drives& drives, shell::SelectedFiles& selected, ProgressObserver* observer,
                    ErrorReporter* errors, const TrashUse* trash)
{
    int deleted = 0;
    ListedSources sources(drives);
    // The run's way with files that cannot go to the Trash: asked at the first, kept for the rest.
    std::optional<PermanentDeleteAnswer> fallback;
    const bool shown = observer && observer->showsSelection();
    const size_t count = selected.size();
    bool cancelled = false;
    for (size_t i = 0; i < count && !cancelled; ++i) {
        const shell::SelectedFile& file = selected[shown ? 0 : i];
        const std::string path = file.path;
        if (observer)
            observer->beginFile(path, {});
        // Failures are not shown: the file stays where it is and the rescan lists it again.
        // Only a folder that is no longer the one listed is reported, as nothing else says why
        // its file was left.
        if (const std::optional<host::DosPath> dos = host::DosPath::parse(path)) {
            const host::Result<const host::ListedDir*> dir = sources.directoryOf(*dos, file.dir);
            bool forEver = !trash;
            if (dir && trash) {
                const host::TrashMove move = host::moveToTrash(trash->places, **dir, dos->name());
                if (move.kind == host::TrashMove::Kind::Trashed) {
                    trash->deleted.push_back({path, (*dir)->identity(), move.trashed});
                    ++deleted;
                } else if (move.kind == host::TrashMove::Kind::NoTrash) {
                    if (!fallback)
                        fallback = trash->asker.askPermanentDelete(path, move.error);
                    forEver = *fallback == PermanentDeleteAnswer::DeleteForEver;
                    cancelled = *fallback == PermanentDeleteAnswer::Cancel;
                }
            }
            if (dir && forEver)
                deleted += (*dir)->deleteFile(dos->name()).ok() ? 1 : 0;
            else if (!dir && errors && dir.error().code == ESTALE)
                errors->reportError(path, dir.error());
        }
        if (shown)
            selected.pop_front();
        if (observer)
            observer->fileDone();
    }
    selected.clear();
    return deleted;
}

} // namespace fileops

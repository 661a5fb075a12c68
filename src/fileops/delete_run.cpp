#include "fileops/delete_run.h"

#include "fileops/listed_sources.h"
#include "host/file_services.h"

#include <cerrno>

namespace fileops {

int deleteSelection(const host::Drives& drives, shell::SelectedFiles& selected, ProgressObserver* observer,
                    ErrorReporter* errors)
{
    int deleted = 0;
    ListedSources sources(drives);
    const bool shown = observer && observer->showsSelection();
    const size_t count = selected.size();
    for (size_t i = 0; i < count; ++i) {
        const shell::SelectedFile& file = selected[shown ? 0 : i];
        const std::string path = file.path;
        if (observer)
            observer->beginFile(path, {});
        // Failures are not shown: the file stays where it is and the rescan lists it again.
        // Only a folder that is no longer the one listed is reported, as nothing else says why
        // its file was left.
        if (const std::optional<host::DosPath> dos = host::DosPath::parse(path)) {
            const host::Result<const host::ListedDir*> dir = sources.directoryOf(*dos, file.dir);
            if (dir)
                deleted += (*dir)->deleteFile(dos->name()).ok() ? 1 : 0;
            else if (errors && dir.error().code == ESTALE)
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

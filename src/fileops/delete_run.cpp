#include "fileops/delete_run.h"

#include "fileops/listed_sources.h"
#include "host/file_services.h"

#include <cerrno>

namespace fileops {

int deleteSelection(const host::Drives& drives, shell::AppState& state, ProgressObserver* observer,
                    ErrorReporter* errors)
{
    int deleted = 0;
    ListedSources sources(drives);
    const bool shown = observer && observer->showsSelection();
    const size_t count = state.selectedFiles.size();
    for (size_t i = 0; i < count; ++i) {
        const shell::SelectedFile& file = state.selectedFiles[shown ? 0 : i];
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
            state.selectedFiles.erase(state.selectedFiles.begin());
        if (observer)
            observer->fileDone();
    }
    state.selectedFiles.clear();
    return deleted;
}

} // namespace fileops

#include "fileops/delete_run.h"

#include "host/file_services.h"

namespace fileops {

int deleteSelection(const host::Drives& drives, shell::AppState& state, ProgressObserver* observer)
{
    int deleted = 0;
    const bool shown = observer && observer->showsSelection();
    const size_t count = state.Sel_Files.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string path = state.Sel_Files[shown ? 0 : i].Path;
        if (observer)
            observer->beginFile(path, {});
        // Failures are not shown: the file stays where it is and the rescan lists it again.
        if (const std::optional<host::DosPath> dos = host::DosPath::parse(path))
            deleted += host::deleteFile(drives, *dos).ok() ? 1 : 0;
        if (shown)
            state.Sel_Files.erase(state.Sel_Files.begin());
        if (observer)
            observer->fileDone();
    }
    state.Sel_Files.clear();
    return deleted;
}

} // namespace fileops

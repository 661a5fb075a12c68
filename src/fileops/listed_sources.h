#pragma once
// The directories a run's files were listed in, each opened once for the run and checked to be
// still the directory listed (see host::ListedDir). The files of one listing follow each other
// in the selection, so the one held last is nearly always the one asked for next.

#include "host/listed_dir.h"
#include "host/result.h"

#include <optional>

namespace host {
class Drives;
}

namespace fileops {

class ListedSources {
public:
    explicit ListedSources(const host::Drives& drives) : m_drives(drives) {}

    // The open directory of the file at path, listed in the directory `listed`.
    host::Result<const host::ListedDir*> directoryOf(const host::DosPath& path, const host::DirIdentity& listed);

private:
    const host::Drives& m_drives;
    std::optional<host::ListedDir> m_held;
};

} // namespace fileops

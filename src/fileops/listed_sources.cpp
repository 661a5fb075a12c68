/*
 * Keeps one source directory open and reuses it while the requested files belong to it.
 */
#include "fileops/listed_sources.h"

namespace fileops {

host::Result<const host::ListedDir*> ListedSources::directoryOf(const host::DosPath& path,
                                                                const host::DirIdentity& listed)
{
    const bool same = m_held && m_held->dosPath().isParentOf(path) && (!listed.known() || m_held->identity() == listed);
    if (!same) {
        // Released first, so after a failed open nothing is held and the next call tries again.
        m_held.reset();
        host::Result<host::ListedDir> opened = host::ListedDir::open(m_drives, path.parent(), listed);
        if (!opened)
            return opened.error();
        m_held.emplace(std::move(opened).value());
    }
    return &*m_held;
}

} // namespace fileops

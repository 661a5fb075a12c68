/*
 * Pairs each source path with its place in one destination directory, which is parsed once in the
 * constructor; a failed parse surfaces in of().
 */
#include "fileops/destination.h"

#include <cerrno>

namespace fileops {

TransfersInto::TransfersInto(std::string_view destinationDir)
    : m_dirText(destinationDir), m_dir(host::DosPath::parse(destinationDir))
{}

host::Result<Transfer> TransfersInto::of(std::string_view sourcePath) const
{
    host::Result<host::DosPath> source = host::toFilePath(sourcePath);
    if (!source)
        return source.error();
    if (!m_dir)
        return host::errorFromErrno(EINVAL);
    Transfer t;
    // Copied before source is moved from on the next line.
    t.name = source->name();
    t.source = std::move(source).value();
    t.destinationText = host::joinDos(m_dirText, t.name);
    t.destination = m_dir->child(t.name);
    return t;
}

} // namespace fileops

/*
 * Builds the destination from the source's own name, once as text for display and once as a parsed
 * path, and returns an error instead if either path does not parse.
 */
#include "fileops/destination.h"

#include <cerrno>

namespace fileops {

host::Result<Transfer> transferOf(std::string_view sourcePath, std::string_view destinationDir)
{
    const host::Result<host::DosPath> source = host::toFilePath(sourcePath);
    if (!source)
        return source.error();
    Transfer t;
    t.source = *source;
    t.name = source->name();
    t.destinationText = host::joinDos(destinationDir, t.name);
    const std::optional<host::DosPath> destination = host::DosPath::parse(t.destinationText);
    if (!destination)
        return host::errorFromErrno(EINVAL);
    t.destination = *destination;
    return t;
}

} // namespace fileops

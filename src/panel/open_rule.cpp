/*
 * Decides how a file is opened by testing program extensions, then associations, then the runnable
 * flag, so that an earlier rule overrides a later one.
 */
#include "panel/open_rule.h"

#include "host/dos_path.h"

namespace panel {

bool isProgramExtension(std::string_view ext)
{
    const std::string lower = host::lowerCase(ext);
    return lower == "exe" || lower == "com" || lower == "bat" || lower == "pif";
}

OpenDecision openDecision(std::string_view ext, bool runnable, const std::vector<shell::Association>& associations)
{
    if (isProgramExtension(ext))
        return {OpenDecision::Kind::Run, {}};
    const std::string lower = host::lowerCase(ext);
    // The first matching association wins; case is ignored but blanks count.
    for (const shell::Association& assoc : associations)
        if (host::lowerCase(assoc.ext) == lower)
            return {OpenDecision::Kind::Associated, assoc.program};
    if (runnable)
        return {OpenDecision::Kind::AskThenRun, {}};
    return {};
}

} // namespace panel

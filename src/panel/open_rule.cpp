#include "panel/open_rule.h"

#include "host/dos_path.h"

namespace panel {

bool isProgramExtension(std::string_view ext)
{
    const std::string lower = host::lowerCase(ext);
    return lower == "exe" || lower == "com" || lower == "bat" || lower == "pif";
}

Open_Decision openDecision(std::string_view ext, bool runnable, const std::vector<shell::Assoc_Rec>& associations)
{
    if (isProgramExtension(ext))
        return {Open_Decision::Kind::Run, {}};
    const std::string lower = host::lowerCase(ext);
    for (const shell::Assoc_Rec& assoc : associations)
        if (host::lowerCase(assoc.Ext) == lower)
            return {Open_Decision::Kind::Associated, assoc.Program};
    if (runnable)
        return {Open_Decision::Kind::Run, {}};
    return {};
}

} // namespace panel

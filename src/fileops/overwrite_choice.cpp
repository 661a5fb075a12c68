#include "fileops/overwrite_choice.h"

namespace fileops {

Decision OverwriteChoice::decide(host::DestinationDir& into, const std::string& name, OverwriteAsker& asker,
                                 host::NameLookup lookup)
{
    if (m_replaceAll)
        return Decision::Replace;
    if (!into.holds(name, lookup))
        return Decision::Proceed;
    return decideTaken(name, asker);
}

Decision OverwriteChoice::decideTaken(const std::string& name, OverwriteAsker& asker)
{
    if (m_replaceAll)
        return Decision::Replace;
    switch (asker.askOverwrite(name)) {
    case OverwriteAnswer::Yes: return Decision::Replace;
    case OverwriteAnswer::YesToAll: m_replaceAll = true; return Decision::Replace;
    case OverwriteAnswer::No: return Decision::Skip;
    case OverwriteAnswer::Cancel: break;
    }
    return Decision::Cancel;
}

} // namespace fileops

/*
 * Settles one possible clash per call and carries a yes-to-all answer over to later calls on the
 * same object.
 */
#include "fileops/overwrite_choice.h"

namespace fileops {

Decision OverwriteChoice::decide(host::DestinationDir& into, const std::string& name, OverwriteAsker& asker)
{
    if (m_replaceAll || !into.holds(name))
        return Decision::Proceed;
    switch (asker.askOverwrite(name)) {
    case OverwriteAnswer::Yes: return Decision::Proceed;
    case OverwriteAnswer::YesToAll: m_replaceAll = true; return Decision::Proceed;
    case OverwriteAnswer::No: return Decision::Skip;
    // Leaves the switch for the return below, which also catches a value outside the enumeration.
    case OverwriteAnswer::Cancel: break;
    }
    return Decision::Cancel;
}

} // namespace fileops

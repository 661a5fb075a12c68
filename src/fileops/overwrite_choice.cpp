/*
 * Decides what happens when a destination name is taken, and carries "Yes to all" from one file to
 * the next. write() loops back to decide() while the name turns out to be taken.
 */
#include "fileops/overwrite_choice.h"

namespace fileops {

Decision OverwriteChoice::decide(host::DestinationDir& into, const std::string& name, OverwriteAsker& asker,
                                 host::NameLookup lookup)
{
    if (m_replaceAll)
        return Decision::Replace;
    if (!into.holds(name, lookup))
        return Decision::Write;
    switch (asker.askOverwrite(name)) {
    case OverwriteAnswer::Yes: return Decision::Replace;
    case OverwriteAnswer::YesToAll: m_replaceAll = true; return Decision::Replace;
    case OverwriteAnswer::No: return Decision::Skip;
    case OverwriteAnswer::Cancel: break;
    }
    return Decision::Cancel;
}

OverwriteChoice::Written OverwriteChoice::write(Decision first, host::DestinationDir& into, const std::string& name,
                                                OverwriteAsker& asker,
                                                const std::function<host::Status(host::Replace)>& writeFile)
{
    Written written{first, {}};
    while (written.writes()) {
        // With Never, a name that appeared after the lookup makes the write fail instead of being
        // replaced.
        written.status =
            writeFile(written.decision == Decision::Replace ? host::Replace::Allowed : host::Replace::Never);
        if (!host::isNameTaken(written.status))
            break;
        // Cleared so that Skip or Cancel does not return the name-taken error.
        written.status = {};
        written.decision = decide(into, name, asker);
    }
    return written;
}

} // namespace fileops

#include "fileops/overwrite_choice.h"

#include "host/file_services.h"

namespace fileops {

Decision OverwriteChoice::decide(const host::Drives& drives, const host::DosPath& destination,
                                 const std::string& name, OverwriteAsker& asker)
{
    if (m_replaceAll || !host::exists(drives, destination))
        return Decision::Proceed;
    switch (asker.askOverwrite(name)) {
    case OverwriteAnswer::Yes:
        return Decision::Proceed;
    case OverwriteAnswer::YesToAll:
        m_replaceAll = true;
        return Decision::Proceed;
    case OverwriteAnswer::No:
        return Decision::Skip;
    case OverwriteAnswer::Cancel:
        break;
    }
    return Decision::Cancel;
}

} // namespace fileops

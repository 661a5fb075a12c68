#pragma once
// The overwrite mode of one copy or move run: ask at each clash until "Yes to all", after which
// nothing more is looked up.

#include "fileops/overwrite_asker.h"
#include "host/destination_dir.h"

#include <string>

namespace fileops {

// Proceed: the name was free when looked up. Replace: the user agreed to replace what holds it,
// or said "Yes to all".
enum class Decision { Proceed, Replace, Skip, Cancel };

class OverwriteChoice {
public:
    // A clash is a name present in the destination's directory at this moment, in any case
    // (looked up as lookup says).
    Decision decide(host::DestinationDir& into, const std::string& name, OverwriteAsker& asker,
                    host::NameLookup lookup = host::NameLookup::OnDisk);
    // A name the write found taken though it was free when looked up: the question of a clash.
    Decision decideTaken(const std::string& name, OverwriteAsker& asker);

private:
    bool m_replaceAll = false;
};

} // namespace fileops

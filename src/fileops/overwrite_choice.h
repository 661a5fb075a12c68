#pragma once
// The overwrite mode of one copy or move run: ask at each clash until "Yes to all", after which
// nothing more is looked up.

#include "fileops/overwrite_asker.h"
#include "host/destination_dir.h"

#include <string>

namespace fileops {

enum class Decision { Proceed, Skip, Cancel };

class OverwriteChoice {
public:
    // A clash is a name present in the destination's directory at this moment, in any case.
    Decision decide(host::DestinationDir& into, const std::string& name, OverwriteAsker& asker);

private:
    bool m_replaceAll = false;
};

} // namespace fileops

#pragma once
// The overwrite mode of one copy or move run: ask at each clash until "Yes to all", after which
// nothing more is looked up.

#include "fileops/overwrite_asker.h"
#include "host/destination_dir.h"
#include "host/file_copy.h"
#include "host/result.h"

#include <functional>
#include <string>

namespace fileops {

// Write: the name was free when looked up, and the file takes it without replacing anything.
// Replace: the user agreed to replace what holds the name, or said "Yes to all".
enum class Decision { Write, Replace, Skip, Cancel };

class OverwriteChoice {
public:
    // A clash is a name present in the destination's directory at this moment, in any case
    // (looked up as lookup says).
    Decision decide(host::DestinationDir& into, const std::string& name, OverwriteAsker& asker,
                    host::NameLookup lookup = host::NameLookup::OnDisk);

    struct Written {
        Decision decision; // Write or Replace when the file was written, else Skip or Cancel
        host::Status status; // the write's, when there was one
        bool writes() const { return decision == Decision::Write || decision == Decision::Replace; }
    };
    // Writes one file as first decided (write or replace) and, while the write finds the name taken since it was
    // looked up, asks about it as at any clash and writes again as answered.
    Written write(Decision first, host::DestinationDir& into, const std::string& name, OverwriteAsker& asker,
                  const std::function<host::Status(host::Replace)>& writeFile);

private:
    bool m_replaceAll = false;
};

} // namespace fileops

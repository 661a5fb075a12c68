#pragma once
// The question a copy or move asks before it replaces a file: answered by the overwrite window
// in the program, by a script in tests and by a fixed answer in batch runs.

#include <string>

namespace fileops {

enum class OverwriteAnswer {
    Yes, // replace this file, ask again at the next clash
    YesToAll, // replace this file and every later one of the run without asking
    No, // leave this file, go on with the next
    Cancel, // end the run here
};

class OverwriteAsker {
public:
    virtual ~OverwriteAsker() = default;
    // name: the file's name as it is in the selection (its path's last component).
    virtual OverwriteAnswer askOverwrite(const std::string& name) = 0;
};

// Replaces every clashing file without asking.
class ReplaceAll : public OverwriteAsker {
public:
    OverwriteAnswer askOverwrite(const std::string&) override { return OverwriteAnswer::YesToAll; }
};

} // namespace fileops

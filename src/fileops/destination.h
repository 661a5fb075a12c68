#pragma once
// Where a selected file goes: the destination directory, "\" and the file's own name, with no
// "\" added after a drive root.

#include "host/dos_path.h"
#include "host/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace fileops {

struct Transfer {
    host::DosPath source;
    host::DosPath destination;
    std::string name; // the source's name, as the host has it
    std::string destinationText; // the destination as the windows show it
};

// The transfers of a run's files into one directory, which is read as a DOS path once. of()
// fails with "No such file or directory" when the source is not a DOS path, and with "Invalid
// argument" when the destination directory is not one.
class TransfersInto {
public:
    explicit TransfersInto(std::string_view destinationDir);
    host::Result<Transfer> of(std::string_view sourcePath) const;

private:
    std::string m_dirText;
    std::optional<host::DosPath> m_dir;
};

} // namespace fileops

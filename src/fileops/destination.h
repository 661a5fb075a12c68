#pragma once
// Where a selected file goes: the destination directory, "\" and the file's own name, with no
// "\" added after a drive root.

#include "host/dos_path.h"
#include "host/result.h"

#include <string>
#include <string_view>

namespace fileops {

struct Transfer {
    host::DosPath source;
    host::DosPath destination;
    std::string name; // the source's name, as the host has it
    std::string destinationText; // the destination as the windows show it
};

// Fails with "No such file or directory" when the source is not a DOS path, and with
// "Invalid argument" when the destination directory is not one.
host::Result<Transfer> transferOf(std::string_view sourcePath, std::string_view destinationDir);

} // namespace fileops

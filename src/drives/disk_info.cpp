/*
 * Turns a drive letter into two display texts: the free bytes, grouped with the given separator,
 * and the volume label in upper case.
 */
#include "drives/disk_info.h"

#include "host/disk_services.h"
#include "host/dos_path.h"
#include "shell/fixed_text.h"
#include "shell/number_format.h"

namespace drives {

DiskInfoTexts diskInfoTexts(host::DiskServices& disk, char letter, std::string_view thousandsSeparator)
{
    const char drive = host::upperCase(std::string(1, letter))[0];
    std::string label;
    if (const std::optional<std::string> given = disk.label(drive)) {
        label = shell::cutAtNul(*given);
        // Later dots stay: "A.B.C" becomes "AB.C".
        if (const size_t dot = label.find('.'); dot != std::string::npos)
            label.erase(dot, 1);
    } else {
        label = "No label";
    }
    return {shell::formatThousands(disk.freeBytes(drive), thousandsSeparator), host::upperCase(label)};
}

} // namespace drives

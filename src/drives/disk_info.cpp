/*
 * Turns a drive letter into a drive number and formats that drive's free bytes and label for
 * display.
 */
#include "drives/disk_info.h"

#include "host/disk_services.h"
#include "host/dos_path.h"
#include "shell/fixed_text.h"
#include "shell/number_format.h"

namespace drives {

int driveNumberOf(std::string_view letter)
{
    if (letter.empty())
        return 0;
    const char c = host::upperCase(letter.substr(0, 1))[0];
    return (c >= 'A' && c <= 'J') ? c - 'A' + 1 : 0;
}

DiskInfoTexts diskInfoTexts(host::DiskServices& disk, std::string_view letter, std::string_view thousandsSeparator)
{
    const int drive = driveNumberOf(letter);
    std::string label;
    if (const std::optional<std::string> given = disk.label(drive)) {
        // Cut first, so that a dot behind a NUL is not taken for the label's own. "A.B.C" then
        // becomes "AB.C".
        label = shell::cutAtNul(*given);
        if (const size_t dot = label.find('.'); dot != std::string::npos)
            label.erase(dot, 1);
    } else {
        label = "No label";
    }
    return {shell::formatThousands(disk.freeBytes(drive), thousandsSeparator), host::upperCase(label)};
}

} // namespace drives

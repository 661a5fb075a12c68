#pragma once
// What the hardware window proposes: the kinds detected from the host, the grid of option
// buttons (letter, kind row, control name) and which one shows a letter's kind; and the write
// of the "Hardware" keys.

#include "drives/drive_buttons.h"
#include "host/result.h"

#include <string>
#include <vector>

namespace host {
class DiskServices;
}

namespace drives {

// Floppies from floppyDrives, D..J from the drive-type query (remote drives become CD-ROM),
// C a hard disk whatever the query says.
DriveKinds detectDrives(host::DiskServices& disk);

// The rows of the hardware window, one per kind, top to bottom: the two floppies, hard disk,
// RAM disk, CD-ROM, and None ("Not Found") last.
inline constexpr int kKindRows = 6;
int hardwareRowOf(DriveKind kind);

struct HardwareOption {
    int letterIndex = 0; // 0 = A
    DriveKind kind = DriveKind::None;
    std::string name; // control name, "A_3", "C_DRIVE", "D_HD" ...
};

// Every option button of the window, column by column, top to bottom within a column.
const std::vector<HardwareOption>& hardwareOptions();

// The control name of the option button that shows this letter's kind.
std::string shownOptionName(int letterIndex, std::int16_t code);

// "A Drive" .. "J Drive" in that order, each " N"; stops at the first failed write.
host::Status writeHardwareKinds(const std::string& iniFile, const DriveKinds& kinds);

} // namespace drives

/*
 * Works out a drive kind for each letter, names the option button for a letter and kind, and
 * stores the kinds in the settings file. Button names come from optionName alone, so the grid in
 * hardwareOptions and the answer of shownOptionName agree in spelling. Letter index 0 is A
 * throughout. A, B and C follow rules of their own: A has no None button and C has a single one.
 */
#include "drives/detect_drives.h"

#include "host/disk_services.h"
#include "host/profile.h"
#include "shell/fixed_text.h"
#include "shell/settings_keys.h"

namespace drives {

namespace {

std::string letterName(int letterIndex)
{
    return std::string(1, static_cast<char>('A' + letterIndex));
}

std::string optionName(int letterIndex, DriveKind kind)
{
    const std::string letter = letterName(letterIndex);
    if (letterIndex == 0 || letterIndex == 1) {
        switch (kind) {
        case DriveKind::Floppy35: return letter + "_3";
        case DriveKind::Floppy525: return letter + "_5";
        default: return letter + "_NONE";
        }
    }
    if (letterIndex == 2)
        return "C_DRIVE";
    switch (kind) {
    case DriveKind::HardDisk: return letter + "_HD";
    case DriveKind::RamDisk: return letter + "_RAM";
    case DriveKind::CdRom: return letter + "_CD";
    default: return letter + "_NONE";
    }
}

// The order of the calls is the order of the grid. With the letters A to J it holds 2 + 3 + 1 + 7
// * 4 = 34 buttons.
std::vector<HardwareOption> buildOptions()
{
    std::vector<HardwareOption> options;
    const auto add = [&](int letter, DriveKind kind) { options.push_back({letter, kind, optionName(letter, kind)}); };
    add(0, DriveKind::Floppy35);
    add(0, DriveKind::Floppy525);
    add(1, DriveKind::Floppy35);
    add(1, DriveKind::Floppy525);
    add(1, DriveKind::None);
    add(2, DriveKind::HardDisk);
    for (int letter = 3; letter < kLetterCount; ++letter) {
        add(letter, DriveKind::HardDisk);
        add(letter, DriveKind::RamDisk);
        add(letter, DriveKind::CdRom);
        add(letter, DriveKind::None);
    }
    return options;
}

} // namespace

DriveKinds detectDrives(host::DiskServices& disk)
{
    DriveKinds kinds{};
    const host::FloppyDrives floppies = disk.floppyDrives();
    // 1 and 2 give Floppy525 and any other answer Floppy35. For A that includes 0, since only B is
    // tested for it below.
    const auto floppy = [](int answer) {
        return codeOf(answer == 1 || answer == 2 ? DriveKind::Floppy525 : DriveKind::Floppy35);
    };
    kinds[0] = floppy(floppies.driveA);
    kinds[1] = floppies.driveB == 0 ? codeOf(DriveKind::None) : floppy(floppies.driveB);
    for (int drive = 3; drive < kLetterCount; ++drive) {
        const int type = disk.driveType(static_cast<char>('A' + drive));
        // Types 2 to 5 serve as the stored code unchanged, so 4 stays 4, while 1 or 6 becomes 0.
        kinds[drive] = (type >= 2 && type <= 5) ? static_cast<std::int16_t>(type) : 0;
    }
    kinds[2] = codeOf(DriveKind::HardDisk);
    return kinds;
}

int hardwareRowOf(DriveKind kind)
{
    switch (kind) {
    case DriveKind::Floppy35: return 0;
    case DriveKind::Floppy525: return 1;
    case DriveKind::HardDisk: return 2;
    case DriveKind::RamDisk: return 3;
    case DriveKind::CdRom: return 4;
    case DriveKind::None: break;
    }
    // None takes the last row, 5, and so would a value outside the enum.
    return kKindRows - 1;
}

const std::vector<HardwareOption>& hardwareOptions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<HardwareOption> options = buildOptions();
    return options;
}

// A kind the letter has no button for is mapped to one it has, so the name returned is in the
// grid: a hard disk code gives "A_5" for A and "B_NONE" for B, and a floppy code gives "D_NONE"
// for D.
std::string shownOptionName(int letterIndex, std::int16_t code)
{
    const DriveKind kind = driveKindOf(code);
    if (letterIndex == 0)
        return optionName(0, kind == DriveKind::Floppy35 ? DriveKind::Floppy35 : DriveKind::Floppy525);
    if (letterIndex == 1)
        return optionName(1, kind == DriveKind::Floppy35 || kind == DriveKind::Floppy525 ? kind : DriveKind::None);
    if (letterIndex == 2)
        return optionName(2, DriveKind::HardDisk);
    switch (kind) {
    case DriveKind::HardDisk:
    case DriveKind::CdRom:
    case DriveKind::RamDisk: return optionName(letterIndex, kind);
    default: return optionName(letterIndex, DriveKind::None);
    }
}

host::Status writeHardwareKinds(const std::string& iniFile, const DriveKinds& kinds)
{
    // Each key is a separate write, so letters written before a failure keep their new values.
    for (int i = 0; i < kLetterCount; ++i) {
        host::Status written = host::writeProfileString(shell::kHardwareSection, shell::hardwareKey(i),
                                                        shell::decimalWithSign(kinds[i]), iniFile);
        if (!written)
            return written;
    }
    return {};
}

} // namespace drives

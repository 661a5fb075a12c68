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

std::string optionName(int letterIndex, KindRow row)
{
    const std::string letter = letterName(letterIndex);
    if (letterIndex == 0 || letterIndex == 1) {
        switch (row) {
        case KindRow::Floppy35: return letter + "_3";
        case KindRow::Floppy525: return letter + "_5";
        default: return letter + "_NONE";
        }
    }
    if (letterIndex == 2)
        return "C_DRIVE";
    switch (row) {
    case KindRow::HardDisk: return letter + "_HD";
    case KindRow::RamDisk: return letter + "_RAM";
    case KindRow::CdRom: return letter + "_CD";
    default: return letter + "_NONE";
    }
}

std::vector<HardwareOption> buildOptions()
{
    std::vector<HardwareOption> options;
    const auto add = [&](int letter, KindRow row) { options.push_back({letter, row, optionName(letter, row)}); };
    add(0, KindRow::Floppy35);
    add(0, KindRow::Floppy525);
    add(1, KindRow::Floppy35);
    add(1, KindRow::Floppy525);
    add(1, KindRow::NotFound);
    add(2, KindRow::HardDisk);
    for (int letter = 3; letter < kLetterCount; ++letter) {
        add(letter, KindRow::HardDisk);
        add(letter, KindRow::RamDisk);
        add(letter, KindRow::CdRom);
        add(letter, KindRow::NotFound);
    }
    return options;
}

} // namespace

DriveKinds detectDrives(host::DiskServices& disk)
{
    DriveKinds kinds{};
    int a = 0;
    int b = 0;
    disk.floppyDrives(a, b);
    kinds[0] = (a == 1 || a == 2) ? 2 : 1;
    kinds[1] = b == 0 ? 0 : (b == 1 || b == 2) ? 2 : 1;
    for (int drive = 3; drive < kLetterCount; ++drive) {
        const int type = disk.driveType(drive);
        kinds[drive] = (type >= 2 && type <= 5) ? static_cast<std::int16_t>(type) : 0;
    }
    kinds[2] = 3;
    return kinds;
}

std::int16_t codeOfRow(KindRow row)
{
    switch (row) {
    case KindRow::Floppy35: return 1;
    case KindRow::Floppy525: return 2;
    case KindRow::HardDisk: return 3;
    case KindRow::RamDisk: return 5;
    case KindRow::CdRom: return 4;
    case KindRow::NotFound: break;
    }
    return 0;
}

const std::vector<HardwareOption>& hardwareOptions()
{
    static const std::vector<HardwareOption> options = buildOptions();
    return options;
}

std::string shownOptionName(int letterIndex, std::int16_t code)
{
    if (letterIndex == 0)
        return optionName(0, code == 1 ? KindRow::Floppy35 : KindRow::Floppy525);
    if (letterIndex == 1)
        return optionName(1, code == 1 ? KindRow::Floppy35 : code == 2 ? KindRow::Floppy525 : KindRow::NotFound);
    if (letterIndex == 2)
        return optionName(2, KindRow::HardDisk);
    switch (code) {
    case 3: return optionName(letterIndex, KindRow::HardDisk);
    case 4: return optionName(letterIndex, KindRow::CdRom);
    case 5: return optionName(letterIndex, KindRow::RamDisk);
    default: return optionName(letterIndex, KindRow::NotFound);
    }
}

host::Status writeHardwareKinds(const std::string& iniFile, const DriveKinds& kinds)
{
    for (int i = 0; i < kLetterCount; ++i) {
        host::Status written =
            host::writeProfileString(shell::kHardwareSection, shell::hardwareKey(i), shell::decimalWithSign(kinds[i]), iniFile);
        if (!written)
            return written;
    }
    return {};
}

} // namespace drives

/*
 * Reads the stored kind codes and lays out the drive bar from them. The codes are indexed by
 * letter and the buttons by position, and the key lookup leads from a letter back to a position.
 * Any code above 0 counts as a configured drive, even one that is no known kind.
 */
#include "drives/drive_buttons.h"

#include "host/profile.h"
#include "shell/fixed_text.h"
#include "shell/settings_keys.h"

#include <algorithm>
#include <limits>

namespace drives {

namespace {

std::int16_t toKind(long long value)
{
    // A plain cast would wrap 65536 to 0 and lose the drive; clamping keeps it positive at 32767.
    return static_cast<std::int16_t>(std::clamp<long long>(value, std::numeric_limits<std::int16_t>::min(),
                                                           std::numeric_limits<std::int16_t>::max()));
}

} // namespace

DriveKinds readHardwareKinds(const std::string& iniFile)
{
    DriveKinds kinds{};
    for (int i = 0; i < kLetterCount; ++i) {
        // A settings file that cannot be read is refused at start-up; one spoiled since reads as a
        // file without the key.
        const std::string_view fallback = shell::hardwareDefault(i);
        const std::string value = host::readProfileString(shell::kHardwareSection, shell::hardwareKey(i), fallback,
                                                          shell::kHardwareLimit, iniFile)
                                      .valueOr(std::string(fallback));
        kinds[i] = toKind(shell::numberPrefix(shell::cutAtNul(value)));
    }
    return kinds;
}

bool needsRebuild(bool panelShown, bool drivesChanged)
{
    return !(panelShown && !drivesChanged);
}

std::vector<DriveButton> assignDriveButtons(const DriveKinds& kinds)
{
    constexpr int kDriveA = 0, kDriveB = 1, kDriveC = 2, kDriveJ = 9;
    std::vector<DriveButton> buttons;
    int letter = kDriveA;
    for (int button = 0; button < kLetterCount && letter <= kDriveJ; ++button) {
        // Codes of 1, 0, 3, 0, 4 for A to E and 0 for the rest give the buttons A, C and E.
        if (letter == kDriveB && kinds[kDriveB] <= 0) {
            letter = kDriveC;
        } else if (letter > kDriveC) {
            while (letter <= kDriveJ && kinds[letter] <= 0)
                ++letter;
            if (letter > kDriveJ)
                break;
        }
        buttons.push_back({static_cast<char>('A' + letter), kinds[letter]});
        ++letter;
    }
    return buttons;
}

std::optional<int> buttonForKey(const std::vector<DriveButton>& buttons, char key)
{
    const char letter = (key >= 'a' && key <= 'z') ? static_cast<char>(key - 'a' + 'A') : key;
    if (letter < 'A' || letter > 'J')
        return std::nullopt;
    // Left-out drives only move later letters to the left, so a letter is never beyond its
    // alphabetical position. With no buttons, last is -1 and the loop does not run.
    const int last = std::min<int>(letter - 'A', static_cast<int>(buttons.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (buttons[i].letter == letter)
            return i;
    }
    return std::nullopt;
}

} // namespace drives

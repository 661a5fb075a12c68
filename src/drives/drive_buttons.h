#pragma once
// The drive bar's rules: the kinds read from the "Hardware" keys, which letters get buttons,
// each button's drive kind and which button a typed letter presses.

#include "drives/drive_kind.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drives {

inline constexpr int kLetterCount = 10; // A..J

using DriveKinds = std::array<std::int16_t, kLetterCount>;

// The ten "Hardware" keys of iniFile (host path) read as numbers; a missing A key reads as 100,
// the others as 0.
DriveKinds readHardwareKinds(const std::string& iniFile);

// The drive bar is rebuilt unless a list has been shown already and the drives did not change.
bool needsRebuild(bool panelShown, bool drivesChanged);

struct DriveButton {
    char letter = 'A';
    std::int16_t code = 0;
};

// The buttons in bar order: A always, B when configured (else C takes its place), C always,
// then each configured letter D..J.
std::vector<DriveButton> assignDriveButtons(const DriveKinds& kinds);

// The button a typed letter presses: the first of buttons 0 up to the letter's position in the
// alphabet (A = 0) that carries it. Nothing for other keys or letters without a button.
std::optional<int> buttonForKey(const std::vector<DriveButton>& buttons, char key);

} // namespace drives

#pragma once
// The configuration window's save: its values into the program state, then every key of the
// settings file in a fixed order.

#include "host/result.h"
#include "shell/app_state.h"
#include "shell/list_modes.h"

#include <array>
#include <string>

namespace config {

// The support-program boxes Sp_Text(0..4), by index.
enum SupportBox { kStartupDirBox = 0, kEditorBox = 1, kUndeleteBox = 2, kArchiverBox = 3, kViewerBox = 4 };
inline constexpr int kSupportBoxes = 5;

// What the configuration window holds when it saves.
struct ConfigInput {
    std::array<std::string, shell::kColorLines> extTexts; // Ext_Text(0..9) as typed
    std::array<std::string, kSupportBoxes> supportTexts; // Sp_Text(0..4)
    shell::ShowMode show = shell::ShowMode::Size;
    shell::SortMode sort = shell::SortMode::Name;
};

// The window's values into the state: each line's ext (lower case, blank-filled; its colour
// stays), the five paths without surrounding blanks, showMode and sortMode.
void applyConfigInput(shell::AppState& state, const ConfigInput& input);

// "c  !Red! 4": the extension, "!", the colour name without surrounding blanks, "!", the
// colour number with its sign place.
std::string colorLineValue(const shell::ColorLine& line);

// Writes the ten colour lines, then the five paths and the two preferences, one key at a time.
// Stops at the first write that fails and returns it, so a settings file that cannot be
// written is reported once rather than key by key; each write replaces the file whole, so the
// file never holds a half-written line.
host::Status writeConfiguration(const shell::AppState& state, const std::string& configFile);

} // namespace config

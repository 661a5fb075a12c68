#pragma once
// The configuration window's save: its values into the program state, then every key of the
// settings file in a fixed order.

#include "host/result.h"
#include "shell/app_state.h"
#include "shell/list_modes.h"

#include <array>
#include <optional>
#include <string>

namespace config {

// The support-program boxes Sp_Text(0..4), by index.
enum SupportBox { kStartupDirBox = 0, kEditorBox = 1, kUndeleteBox = 2, kArchiverBox = 3, kViewerBox = 4 };
inline constexpr int kSupportBoxes = 5;
// The caption each box goes by in messages, by index.
inline constexpr const char* kSupportBoxCaptions[kSupportBoxes] = {"Start Up Directory", "Editor", "Undelete Program",
                                                                   "Archiever Program", "Viewer Program"};

// What the configuration window holds when it saves.
struct ConfigInput {
    std::array<std::string, shell::kColorLines> extTexts; // Ext_Text(0..9) as typed
    std::array<std::string, kSupportBoxes> supportTexts; // Sp_Text(0..4)
    shell::ShowMode show = shell::ShowMode::Size;
    shell::SortMode sort = shell::SortMode::Name;
};

// The extension field a box's text is stored as: lower case, blank-filled to three characters.
std::string storedExtension(std::string_view boxText);

// The window's values into the state: each line's ext (lower case, blank-filled; its colour
// stays), the five paths without surrounding blanks, showMode and sortMode.
void applyConfigInput(shell::AppState& state, const ConfigInput& input);

// "c  !Red! 4": the extension, "!", the colour name without surrounding blanks, "!", the
// colour number with its sign place.
std::string colorLineValue(const shell::ColorLine& line);

// The first box whose value the settings file cannot hold (a line break or a NUL), and what
// the user is told of it.
std::optional<SupportBox> unstorableBox(const ConfigInput& input);
std::string unstorableMessage(SupportBox box);

// The colour lines as the settings file held them when the window loaded them, and the value
// each would be saved as if nothing were edited: a line saved unedited is written back exactly
// as it was read, even one the window cannot show as it stands.
struct ColorLinesAsRead {
    std::array<std::optional<std::string>, shell::kColorLines> stored; // none: the key was missing
    std::array<std::string, shell::kColorLines> unedited;
};
// Reads them from the settings file that loaded loaded.colorLines.
ColorLinesAsRead colorLinesAsRead(const shell::AppState& loaded);

// Writes the ten colour lines, the five paths and the two preferences in one replacement of the
// file, or nothing: a value that cannot be stored is reported by the caption of its box before
// anything is written, and a failed write names the file.
host::Status writeConfiguration(const shell::AppState& state, const std::string& configFile,
                                const ColorLinesAsRead& asRead = {});

} // namespace config

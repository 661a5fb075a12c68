#pragma once
// Loading the settings file and the file associations into the program state.

#include "shell/app_state.h"

#include <string>

namespace host {
struct Host;
}

namespace shell {

// windowsDir from the host; iniFile = windowsDir + "/zarn.ini" (the directory keeps its case).
void makeIniPath(AppState& state, const host::Host& host);
// startupDir, the colour table, the four support programs, showMode, sortMode and deleteToTrash.
void loadSettings(AppState& state);
// associations from the [Extensions] section of winIniPath.
void loadAssociations(AppState& state, const std::string& winIniPath);

// One value of the settings file through a buffer sized for its reader limit, cut at a NUL.
std::string readSetting(const AppState& state, std::string_view section, std::string_view key,
                        std::string_view defaultValue, size_t limit);

// One "Extension Info" value parsed by the reader's rules; false for a line that holds no
// extension (empty, or starting with a blank or "!"), which the table skips.
bool parseColorLine(std::string_view value, ColorLine& line);

} // namespace shell

#pragma once
// Loading the settings file and the file associations into the program state.

#include "shell/app_state.h"

#include <string>

namespace host {
struct Host;
}

namespace shell {

// Windows_Dir from the host; Ini_File = Windows_Dir + "/zarn.ini" (the directory keeps its case).
void Make_Ini_Path(AppState& state, const host::Host& host);
// Startup_Dir, the colour table, the four support programs, Show_Mode and Sort_Mode.
void Load_Settings(AppState& state);
// Assoc and Assoc_Last from the [Extensions] section of winIniPath.
void Load_Associations(AppState& state, const std::string& winIniPath);

// One value of the settings file through a buffer sized for its reader limit, cut at a NUL.
std::string readSetting(const AppState& state, std::string_view section, std::string_view key,
                        std::string_view defaultValue, size_t limit);

// One "Extension Info" value parsed by the reader's rules; false when it ends the table.
bool parseColorLine(std::string_view value, Ext_Color_Rec& line);

} // namespace shell

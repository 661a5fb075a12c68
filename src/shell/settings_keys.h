#pragma once
// Every key of the settings file with its section, read default and read limit, in one place.

#include "host/profile.h"

#include <string>
#include <string_view>

namespace shell {

// Paths are read whole, as long as the host allows; shorter values read as they always did.
struct SettingKey {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
    size_t limit; // longest value the reader accepts, in characters
};

inline constexpr SettingKey kStartupDirKey{"Start Up Directory", "Start Up Directory", "", host::kProfilePathLimit};
inline constexpr SettingKey kUndeleteKey{"Undelete Program", "Undelete Program", "", host::kProfilePathLimit};
inline constexpr SettingKey kViewerKey{"Viewer Program", "Viewer Program", "", host::kProfilePathLimit};
inline constexpr SettingKey kEditorKey{"Windows Editor", "Windows Editor", "", host::kProfilePathLimit};
inline constexpr SettingKey kArchiverKey{"Windows Archiever", "Windows Archiever", "", host::kProfilePathLimit};
inline constexpr SettingKey kShowKey{"Preferences", "Show", "Size", 4};
inline constexpr SettingKey kSortKey{"Preferences", "Sort", "Name", 9};
// "0" deletes for ever; any other value, or none, deletes to the Trash.
inline constexpr SettingKey kDeleteToTrashKey{"Preferences", "Delete To Trash", "1", 16};

inline constexpr std::string_view kColorSection = "Extension Info";
inline constexpr size_t kColorLineLimit = 126;
inline constexpr std::string_view kHardwareSection = "Hardware";
inline constexpr size_t kHardwareLimit = 6;

// "Line  1" .. "Line  10": the word, a blank, then the number with its leading blank.
std::string colorLineKey(int lineNumber);
// "A Drive" .. "J Drive".
std::string hardwareKey(int driveIndex);
// Default of a "Hardware" key: "100" for drive A, "" for the others.
std::string_view hardwareDefault(int driveIndex);

// What the start-up directory becomes when the stored one cannot be entered.
inline constexpr std::string_view kStartupDirFallback = "c:\\";

inline constexpr std::string_view kIniFileName = "zarn.ini";
inline constexpr std::string_view kAssociationSection = "Extensions";
inline constexpr size_t kAssociationBuffer = 3035;

} // namespace shell

#pragma once
// The extension filter: the distinct extensions of the listed files, and what the dialog that
// offers them shows for their number.

#include "panel/file_entry.h"

#include <string>
#include <string_view>
#include <vector>

namespace panel {

inline constexpr int kExtOptions = 100; // Ext(0) is "*.*"
inline constexpr int kMaxOfferedExtensions = kExtOptions - 1;
inline constexpr const char* kAllFilesPattern = "*.*";
inline constexpr const char* kFilterExtCaption = "Click on the Extension you want ";

// The 3-character extension fields (lower case, blank-filled) of the files, each once, in
// ascending order; files without an extension add none.
std::vector<std::string> collectExtensions(const std::vector<FileEntry>& entries, int fileCount);

// Twips.
struct FilterExtLayout {
    int dialogWidth;
    int frameLeft;
    int frameWidth;
    int buttonLeft;
};
FilterExtLayout filterExtLayout(int count);

struct FilterExtOptions {
    std::vector<std::string> captions; // "*.*", then "*." + extension; at most 100
    int checked = -1; // first option whose caption is the file pattern
    int offered = 0; // extensions offered
    int found = 0; // extensions found; those past the first 99 are reached through the file filter
    FilterExtLayout layout{};
};
FilterExtOptions extensionOptions(const std::vector<std::string>& extensions, std::string_view fileSpec);

} // namespace panel

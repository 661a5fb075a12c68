#pragma once
// What a start, a later start or the session bus asks Zarn to show: a folder, or a file in its
// folder (the tree opens the folder and the file becomes the list's current row).

#include <string>
#include <string_view>
#include <variant>

namespace host {
class Drives;
}

namespace ui {

struct HandedItem {
    std::string folder; // the host path, resolved
    std::string file; // the file's name in it; empty for the folder itself

    // The host path a later start hands to the running copy.
    std::string hostPath() const { return file.empty() ? folder : folder + "/" + file; }
};

// The item a path or a file:// URI of this computer names; else the refusal, which names it.
std::variant<HandedItem, std::string> handedItemOf(std::string_view argument);

// Where the main window shows an item: its folder as the DOS path a drive reaches it by.
struct HandedPlace {
    std::string dosFolder;
    std::string file;
};
// The item's place on the drives; else the refusal of a folder that no drive reaches.
std::variant<HandedPlace, std::string> handedPlaceOf(const HandedItem& item, const host::Drives& drives);
// The same, straight from a path or URI.
std::variant<HandedPlace, std::string> handedPlaceOf(std::string_view argument, const host::Drives& drives);

// The refusal of a host folder to open that no drive reaches (see host::Drives::fromHost).
std::string folderOnNoDrive(const std::string& hostFolder);

} // namespace ui

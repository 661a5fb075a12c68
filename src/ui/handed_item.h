#pragma once
// What a start, a later start or the session bus asks Zarn to show: a folder, or a file in its
// folder (the tree opens the folder and the file becomes the list's current row).

#include <string>
#include <string_view>
#include <variant>

namespace ui {

struct HandedItem {
    std::string folder; // the host path, resolved
    std::string file; // the file's name in it; empty for the folder itself

    // The host path a later start hands to the running copy.
    std::string hostPath() const { return file.empty() ? folder : folder + "/" + file; }
};

// The item a path or a file:// URI of this computer names; else the refusal, which names it.
std::variant<HandedItem, std::string> handedItemOf(std::string_view argument);

} // namespace ui

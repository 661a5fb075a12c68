#pragma once
// How a listed file is opened: started as a program, handed to the program its extension is
// associated with, or to the desktop's opener. An associated document is opened, never run,
// whatever its permission bits; a program without a program extension runs only when the user
// says so.

#include "shell/app_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace panel {

struct OpenDecision {
    enum class Kind {
        Run, // the file is started itself
        AskThenRun, // the file is started itself once the user agrees
        Associated, // program is started with the file
        Desktop, // the desktop's opener is started with the file
    };
    Kind kind = Kind::Desktop;
    std::string program; // Associated: the program of the association
};

// ext: the file's extension field (any case, blank-filled). runnable: the file has execute
// permission and is a native executable or starts with "#!".
OpenDecision openDecision(std::string_view ext, bool runnable, const std::vector<shell::Association>& associations);

// exe, com, bat and pif.
bool isProgramExtension(std::string_view ext);

} // namespace panel

#pragma once
// How a listed file is opened: started as a program, or handed to the program its extension
// is associated with. An associated document is opened, never run, whatever its permission
// bits.

#include "shell/app_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace panel {

struct OpenDecision {
    enum class Kind {
        Run, // the file is started itself
        Associated, // program is started with the file
        Nothing, // neither a program nor associated
    };
    Kind kind = Kind::Nothing;
    std::string program; // Associated: the program of the association
};

// ext: the file's extension field (any case, blank-filled). runnable: the file has execute
// permission and is a native executable or starts with "#!".
OpenDecision openDecision(std::string_view ext, bool runnable, const std::vector<shell::Association>& associations);

// exe, com, bat and pif.
bool isProgramExtension(std::string_view ext);

} // namespace panel

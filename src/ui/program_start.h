#pragma once
// What a start of the program settles before its first window: the Windows directory, this
// copy's hold on it, and settings files that can be read.

#include "host/environment.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

struct StartGrant {
    std::string windowsDir;
    std::unique_ptr<host::InstanceLock> lock;
};

// Nothing when the program must end. The reason has then been told on the terminal and, unless
// terminalOnly (a self-test, which must never wait for a click), in a message box.
std::optional<StartGrant> prepareStart(bool terminalOnly);

} // namespace ui

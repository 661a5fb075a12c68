#pragma once
// What a start of the program settles before its first window: the Windows directory, this
// copy's hold on it, settings files that can be read, and the folder it was given, if any.

#include "host/dos_path.h"
#include "host/drives.h"
#include "host/environment.h"
#include "host/result.h"
#include "ui/handed_item.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

struct StartGrant {
    std::string windowsDir;
    std::unique_ptr<host::InstanceLock> lock;
    // The folder or file given on the command line; none when nothing was given.
    std::optional<HandedItem> item;
};

// Tells why the program ends before any window: on the terminal and, unless terminalOnly (a
// self-test, which must never wait for a click), in a message box.
void tellAtStart(bool terminalOnly, const std::string& text);

// Nothing when the program must end, with exitCode set; the reason has then been told. The
// argument is a folder, a file or a file:// URI, or empty. Given one while another copy runs on
// the same settings, it is handed to that copy, and the program ends with 0 once it has taken it
// (2 when it refused it).
std::optional<StartGrant> prepareStart(bool terminalOnly, const std::string& argument, int& exitCode);

} // namespace ui

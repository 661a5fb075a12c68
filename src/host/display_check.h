#pragma once
// Whether the display that the environment names answers, asked before the toolkit is started:
// the toolkit ends the process with an abort when it cannot reach its display.

#include <optional>
#include <string>
#include <string_view>

namespace host {

// Where an X display's server listens, read from a DISPLAY value as the X libraries read it.
struct XDisplayAddress {
    enum class Kind { Invalid, Local, Tcp, SocketPath } kind = Kind::Invalid;
    std::string host; // Tcp
    int port = 0; // Tcp: 6000 + the display number
    std::string socketPath; // Local: the server's socket, also bound in the abstract namespace; SocketPath
};
XDisplayAddress xDisplayAddress(std::string_view display);

// Nothing when the windows can be tried: a display that the toolkit's platform
// (QT_QPA_PLATFORM, else what DISPLAY and WAYLAND_DISPLAY name) will use answers, or the platform
// needs none. Else why not, naming each display that was tried.
std::optional<std::string> displayProblem();

} // namespace host

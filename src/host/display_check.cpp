/*
 * Tests whether a display server accepts a connection, using socket connects alone. displayProblem
 * reads the environment, lists the candidate displays, each paired with the function that tries
 * it, and stops at the first that answers. An X name is parsed into an address and tried as a Unix
 * or TCP socket; a Wayland name becomes a Unix socket path. Nothing is sent over a connection.
 */
#include "host/display_check.h"

#include "host/environment.h"
#include "host/unique_fd.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace host {

namespace {

constexpr const char* kNoDisplay = "no display available (set DISPLAY or WAYLAND_DISPLAY, or run under Xvfb)";

// A socket address for a path; in the abstract namespace when abstract. False when it is too long.
bool unixAddress(const std::string& path, bool abstract, sockaddr_un& address, socklen_t& length)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    // Linux has 108 bytes in sun_path: a file path may take 107, leaving its closing zero, and an
    // abstract name 106, as it starts one byte in.
    if (path.empty() || path.size() + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // Every counted byte belongs to an abstract name, so a closing zero would name another socket.
    // For /tmp/.X11-unix/X0, 17 characters, both forms count 18: one has a leading zero, the other
    // a closing one.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return true;
}

bool unixAnswers(const std::string& path, bool abstract)
{
    sockaddr_un address;
    socklen_t length = 0;
    if (!unixAddress(path, abstract, address, length))
        return false;
    const UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // A socket file left behind by a server that has ended refuses the connect, so it does not
    // count as an answer.
    return socket.valid() && ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0;
}

bool tcpAnswers(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool answered = false;
    // A name can resolve to several addresses; a server listening on just one of them is still
    // found.
    for (const addrinfo* a = found; a && !answered; a = a->ai_next) {
        const UniqueFd socket(::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
        answered = socket.valid() && ::connect(socket.get(), a->ai_addr, a->ai_addrlen) == 0;
    }
    ::freeaddrinfo(found);
    return answered;
}

bool xAnswers(const std::string& display)
{
    const XDisplayAddress at = xDisplayAddress(display);
    switch (at.kind) {
    case XDisplayAddress::Kind::Local: return unixAnswers(at.socketPath, true) || unixAnswers(at.socketPath, false);
    case XDisplayAddress::Kind::SocketPath: return unixAnswers(at.socketPath, false);
    case XDisplayAddress::Kind::Tcp: return tcpAnswers(at.host, at.port);
    case XDisplayAddress::Kind::Invalid: break;
    }
    return false;
}

// The Wayland library's rule: an absolute name is the socket, another one lies in the runtime
// directory.
bool waylandAnswers(const std::string& display)
{
    // front() needs a name that is not empty; displayProblem skips empty ones first.
    if (display.front() == '/')
        return unixAnswers(display, false);
    const std::string runtime = environmentValue("XDG_RUNTIME_DIR");
    return !runtime.empty() && unixAnswers(runtime + "/" + display, false);
}

struct Display {
    std::string name;
    const char* variable;
    bool (*answers)(const std::string&);
};

} // namespace

XDisplayAddress xDisplayAddress(std::string_view display)
{
    XDisplayAddress at;
    const size_t colon = display.rfind(':');
    if (colon == std::string_view::npos)
        return at;
    std::string_view host = display.substr(0, colon);
    // A full socket path, as some systems hand out.
    if (!host.empty() && host.front() == '/') {
        at.kind = XDisplayAddress::Kind::SocketPath;
        at.socketPath = std::string(host);
        return at;
    }
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    // Six digits at most keep atoi and the sum with 6000 inside an int; a sign or blank, which
    // atoi would take, is refused.
    if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return at;
    const int n = std::atoi(std::string(number).c_str());
    bool tcp = false;
    if (host.substr(0, 4) == "tcp/") {
        host.remove_prefix(4);
        tcp = true;
    } else if (host.substr(0, 5) == "unix/") {
        host.remove_prefix(5);
    }
    // ":1.0" gives /tmp/.X11-unix/X1 and "pc:1.0" gives pc at port 6001; "tcp/:1" has no host
    // either but goes to localhost at 6001.
    if (!tcp && (host.empty() || host == "unix")) {
        at.kind = XDisplayAddress::Kind::Local;
        at.socketPath = "/tmp/.X11-unix/X" + std::to_string(n);
        return at;
    }
    at.kind = XDisplayAddress::Kind::Tcp;
    at.host = host.empty() ? "localhost" : std::string(host);
    at.port = 6000 + n;
    return at;
}

std::optional<std::string> displayProblem()
{
    const Display x{environmentValue("DISPLAY"), "DISPLAY", xAnswers};
    Display wayland{environmentValue("WAYLAND_DISPLAY"), "WAYLAND_DISPLAY", waylandAnswers};
    std::vector<Display> tried;
    if (const std::string platforms = environmentValue("QT_QPA_PLATFORM"); !platforms.empty()) {
        // A list of platforms, each with its options after a ':'; the first that starts is used.
        size_t start = 0;
        while (start <= platforms.size()) {
            const size_t end = std::min(platforms.find(';', start), platforms.size());
            // Stopping at end keeps a later entry's colon out: in "xcb;wayland:egl" the first
            // colon is at 11, but the first entry ends at 3.
            const std::string platform = platforms.substr(start, std::min(platforms.find(':', start), end) - start);
            if (platform == "xcb") {
                tried.push_back(x);
            } else if (platform.rfind("wayland", 0) == 0) {
                // The default applies only when the list asks for Wayland; without a list, an
                // empty name is skipped below.
                if (wayland.name.empty())
                    wayland.name = "wayland-0";
                tried.push_back(wayland);
            } else if (!platform.empty()) {
                return std::nullopt; // a platform that draws without a display server
            }
            start = end + 1;
        }
    } else {
        tried = {x, wayland};
    }
    std::string unreachable;
    for (const Display& d : tried) {
        if (d.name.empty())
            continue;
        if (d.answers(d.name))
            return std::nullopt;
        unreachable += (unreachable.empty() ? "cannot reach the display " : " nor ") + d.name + " (" + d.variable + ")";
    }
    // Still empty when no candidate had a name, as with both variables unset.
    return unreachable.empty() ? kNoDisplay : unreachable;
}

} // namespace host

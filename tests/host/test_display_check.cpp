/*
 * Tests how a program finds out before it starts whether a display can be reached. One part splits
 * display names into addresses; the other sets environment variables and compares the message,
 * where no value means no problem. The answer depends on the process environment, so the fixture
 * first clears the variables that matter and each test then sets its own.
 */
#include "host/display_check.h"

#include "support/scoped_env.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

using testing_support::ScopedEnv;
using testing_support::TempTree;

namespace {

using Kind = host::XDisplayAddress::Kind;

TEST(XDisplayAddress, IsReadAsTheXLibrariesReadDisplay)
{
    // A TCP port is 6000 plus the display number, so server:10.0 gives 6010. The screen after the
    // dot does not count: :0.1 leads to the socket X0. Addresses without TCP keep port 0.
    const struct {
        const char* display;
        Kind kind;
        const char* where; // the socket path, or the host
        int port;
    } cases[] = {
        {":72", Kind::Local, "/tmp/.X11-unix/X72", 0},
        {":0.1", Kind::Local, "/tmp/.X11-unix/X0", 0},
        {"unix:3", Kind::Local, "/tmp/.X11-unix/X3", 0},
        {"server:10.0", Kind::Tcp, "server", 6010},
        {"tcp/server:2", Kind::Tcp, "server", 6002},
        {"tcp/:1", Kind::Tcp, "localhost", 6001},
        {"[::1]:4", Kind::Tcp, "[::1]", 6004},
        {"/private/tmp/launch-x/org.x:0", Kind::SocketPath, "/private/tmp/launch-x/org.x", 0},
        {"72", Kind::Invalid, "", 0},
        {":", Kind::Invalid, "", 0},
        {":x1", Kind::Invalid, "", 0},
        {"", Kind::Invalid, "", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.display);
        const host::XDisplayAddress at = host::xDisplayAddress(k.display);
        EXPECT_EQ(at.kind, k.kind);
        // The expected text is the host for TCP and the socket path for the other kinds, including
        // the invalid ones, where it must be empty.
        EXPECT_EQ(at.kind == Kind::Tcp ? at.host : at.socketPath, k.where);
        EXPECT_EQ(at.port, k.port);
    }
}

// A display server's listening socket at a path, as a compositor makes one.
class ListeningSocket {
public:
    explicit ListeningSocket(const std::string& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        // The zeroed address and the limit of one byte less than the field keep the path
        // terminated.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // A constructor returns nothing, so the outcome is kept for the test to assert. No accept
        // is needed: the kernel completes connections into the queue by itself.
        m_listening =
            ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(m_fd, 4) == 0;
    }
    ~ListeningSocket() { ::close(m_fd); }
    bool listening() const { return m_listening; }

private:
    int m_fd;
    bool m_listening = false;
};

class DisplayProblem : public ::testing::Test {
protected:
    // Must stay first: members are initialised in order, and the runtime directory below takes its
    // path.
    TempTree tree;
    ScopedEnv platform{"QT_QPA_PLATFORM", std::nullopt};
    ScopedEnv x{"DISPLAY", std::nullopt};
    ScopedEnv wayland{"WAYLAND_DISPLAY", std::nullopt};
    ScopedEnv runtime{"XDG_RUNTIME_DIR", tree.path()};
};

TEST_F(DisplayProblem, NoneIsNamedOrNoneOfTheNamedAnswers)
{
    EXPECT_EQ(host::displayProblem(), "no display available (set DISPLAY or WAYLAND_DISPLAY, or run under Xvfb)");
    // These settings add up until the test ends, so the next message names both displays.
    ScopedEnv waylandName{"WAYLAND_DISPLAY", "zarn-test-none"};
    EXPECT_EQ(host::displayProblem(), "cannot reach the display zarn-test-none (WAYLAND_DISPLAY)");
    ScopedEnv xName{"DISPLAY", "nowhere"};
    EXPECT_EQ(host::displayProblem(),
              "cannot reach the display nowhere (DISPLAY) nor zarn-test-none (WAYLAND_DISPLAY)");
    // The platform named decides which display is tried.
    ScopedEnv xcb{"QT_QPA_PLATFORM", "xcb"};
    EXPECT_EQ(host::displayProblem(), "cannot reach the display nowhere (DISPLAY)");
}

TEST_F(DisplayProblem, AWaylandDisplayThatListensIsReached)
{
    const ListeningSocket compositor(tree.at("wayland-zarn"));
    ASSERT_TRUE(compositor.listening());
    // A bare name is looked up in XDG_RUNTIME_DIR, which is the tree; a full path is used as it
    // stands.
    for (const std::string& name : {std::string("wayland-zarn"), tree.at("wayland-zarn")}) {
        SCOPED_TRACE(name);
        ScopedEnv waylandName{"WAYLAND_DISPLAY", name};
        // One display that answers is enough, even with the other out of reach.
        ScopedEnv xName{"DISPLAY", "nowhere"};
        EXPECT_EQ(host::displayProblem(), std::nullopt);
        ScopedEnv both{"QT_QPA_PLATFORM", "xcb;wayland"};
        EXPECT_EQ(host::displayProblem(), std::nullopt) << "the second platform of the list is tried";
    }
}

TEST_F(DisplayProblem, APlatformWithoutADisplayServerNeedsNone)
{
    // Options after the colon are not part of the platform's name. The fixture leaves both
    // displays unset, so any attempt to look for one would give a message.
    for (const char* platform : {"offscreen", "minimal", "vnc:size=800x600"}) {
        SCOPED_TRACE(platform);
        ScopedEnv named{"QT_QPA_PLATFORM", platform};
        EXPECT_EQ(host::displayProblem(), std::nullopt);
    }
}

} // namespace

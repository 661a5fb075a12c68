// Zarn: a classic two-pane file manager.

#include "host/host.h"
#include "host/profile_store.h"
#include "shell/app_state.h"
#include "ui/application.h"
#include "ui/main/main_window.h"
#include "ui/program_start.h"
#include "ui/session.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage =
    "Usage: zarn [--help] [--version]\n"
    "A classic file manager: a directory tree, coloured file lists and drive buttons.\n"
    "Settings live in $ZARN_HOME (default ~/.config/zarn): zarn.ini and win.ini.\n";

enum class Mode { Run, SelfTest };

// Handles the options that end at once; returns false with the exit code set for them.
bool parseOptions(int argc, char** argv, Mode& mode, int& exitCode)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            exitCode = 0;
            return false;
        }
        if (arg == "--version") {
            std::printf("zarn %s\n", ZARN_VERSION);
            exitCode = 0;
            return false;
        }
        if (arg == "--self-test") {
            mode = Mode::SelfTest;
            continue;
        }
        std::fprintf(stderr, "zarn: unknown option '%s' (try --help)\n", arg.c_str());
        exitCode = 2;
        return false;
    }
    return true;
}

bool displayAvailable()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv)
{
    Mode mode = Mode::Run;
    int exitCode = 0;
    if (!parseOptions(argc, argv, mode, exitCode))
        return exitCode;
    if (!displayAvailable()) {
        std::fputs("zarn: no display available (set DISPLAY or WAYLAND_DISPLAY, or run under Xvfb)\n", stderr);
        return 1;
    }

    QApplication app(argc, argv);
    ui::configureApplication(app);

    const std::optional<ui::StartGrant> start = ui::prepareStart(mode == Mode::SelfTest);
    if (!start)
        return 1;
    const std::unique_ptr<host::Host> hostLayer = host::makePosixHost(start->windowsDir);
    hostLayer->drives.startAtWorkingDirectory();
    host::removeStaleProfileTemporaries(start->windowsDir + "/zarn.ini");

    shell::AppState state;
    ui::Session session(state, *hostLayer);
    session.setMessagesToTerminal(mode == Mode::SelfTest);
    session.showMainWindow();
    if (mode == Mode::SelfTest) {
        // Starts, shows its first window and leaves again: proof that the program runs here.
        QTimer::singleShot(0, &app, [&session] {
            const bool shown = session.mainWindow() && session.mainWindow()->isVisible();
            std::fputs(shown ? "zarn: main window shown\n" : "zarn: configuration shown\n", stdout);
            session.Unload_All();
        });
    }
    return app.exec();
}

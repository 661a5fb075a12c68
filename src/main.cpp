// Zarn: a classic two-pane file manager.

#include "host/display_check.h"
#include "host/host.h"
#include "host/profile_store.h"
#include "shell/app_state.h"
#include "ui/application.h"
#include "ui/file_manager_bus.h"
#include "ui/folder_handoff.h"
#include "ui/main/main_drives.h"
#include "ui/main/main_file_panel.h"
#include "ui/main/main_window.h"
#include "ui/program_start.h"
#include "ui/session.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

namespace {

constexpr const char* kUsage = "Usage: zarn [--help] [--version] [FOLDER | FILE | file://URI]\n"
                               "A classic file manager: a directory tree, coloured file lists and drive buttons.\n"
                               "With a FOLDER the tree starts there for this run; a FILE opens its folder with the\n"
                               "file as the current row. When Zarn already runs on the same settings, that copy\n"
                               "moves its tree there instead.\n"
                               "Settings live in $ZARN_HOME (default ~/.config/zarn): zarn.ini and win.ini.\n";

enum class Mode { Run, SelfTest };

// Handles the options that end at once; returns false with the exit code set for them.
bool parseOptions(int argc, char** argv, Mode& mode, std::string& argument, int& exitCode)
{
    // Set by "--", after which a leading dash no longer marks an option: "zarn -- -old" opens the
    // item "-old".
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The test for an empty argument must precede front(), which needs a character. An empty
        // one is stored like any other item, but leaves room for a second: zarn "" /tmp ends with
        // /tmp.
        if (optionsEnded || arg.empty() || arg.front() != '-') {
            if (!argument.empty()) {
                std::fprintf(stderr, "zarn: one folder or file at most (try --help)\n");
                exitCode = 2;
                return false;
            }
            argument = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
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
        // Parsing goes on, so an item can be given along with the self-test, before or after it.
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

} // namespace

// Exit codes: 1 when there is no usable display, 2 for a bad command line or a refused item,
// otherwise what prepareStart or the event loop leaves. The locals are destroyed in reverse order,
// so the bus and the receiver go before the session they work on, and the session before the
// state, the host layer and the application. Keep that order when adding one.
int main(int argc, char** argv)
{
    Mode mode = Mode::Run;
    std::string argument;
    int exitCode = 0;
    if (!parseOptions(argc, argv, mode, argument, exitCode))
        return exitCode;
    // Must come before QApplication, which aborts the process when it cannot reach a display; here
    // the user gets a message and an exit code instead.
    if (const std::optional<std::string> problem = host::displayProblem()) {
        std::fprintf(stderr, "zarn: %s\n", problem->c_str());
        return 1;
    }

    QApplication app(argc, argv);
    ui::configureApplication(app);

    const bool terminalOnly = mode == Mode::SelfTest;
    // Without a grant the run ends here, before any window is made. The grant is kept until main
    // returns, as its lock supplies the socket path further down.
    const std::optional<ui::StartGrant> start = ui::prepareStart(terminalOnly, argument, exitCode);
    if (!start)
        return exitCode;
    const std::unique_ptr<host::Host> hostLayer = host::makePosixHost(start->windowsDir);
    hostLayer->drives.startAtWorkingDirectory();
    host::removeStaleProfileTemporaries(start->windowsDir + "/zarn.ini");
    std::optional<ui::HandedPlace> startPlace;
    if (start->item) {
        std::variant<ui::HandedPlace, std::string> place = ui::handedPlaceOf(*start->item, hostLayer->drives);
        // The variant holds either the place or the text of a refusal. Once the refusal has
        // returned, std::get below cannot throw.
        if (const std::string* refusal = std::get_if<std::string>(&place)) {
            ui::tellAtStart(terminalOnly, *refusal);
            return 2;
        }
        startPlace = std::get<ui::HandedPlace>(std::move(place));
    }

    shell::AppState state;
    ui::Session session(state, *hostLayer);
    session.setMessagesToTerminal(terminalOnly);
    session.showMainWindow();
    // A first run shows the configuration first; the folder waits for the main window.
    if (startPlace)
        session.showHandedItem(startPlace->dosFolder, startPlace->file);

    ui::FolderReceiver receiver(ui::openHandedFolders(session, hostLayer->drives));
    // Without a session bus, or with another file manager holding the name, Zarn works as it
    // does otherwise and has nothing to say about it.
    ui::FileManagerBus bus(session, hostLayer->drives);
    bus.offer();
    // A failure here costs only the hand-over from later starts, so the run goes on with a
    // warning. An empty socket path gives no warning.
    if (!receiver.listen(start->lock->socketPath()) && !start->lock->socketPath().empty())
        std::fprintf(stderr, "zarn: later starts cannot hand folders to this one (no socket at %s)\n",
                     start->lock->socketPath().c_str());

    // The zero timer fires only once exec() below runs the event loop. Capturing locals by
    // reference works because main is still inside exec() at that time.
    if (mode == Mode::SelfTest) {
        // Starts, shows its first window and leaves again: proof that the program runs here.
        QTimer::singleShot(0, &app, [&session, &startPlace] {
            // There may be no main window yet, as on a first run that shows the configuration; the
            // null test must come first.
            const bool shown = session.mainWindow() && session.mainWindow()->isVisible();
            std::fputs(shown ? "zarn: main window shown\n" : "zarn: configuration shown\n", stdout);
            if (shown && startPlace) {
                ui::MainWindow& window = *session.mainWindow();
                std::printf("zarn: tree on %s\n", window.drives().currentPath().c_str());
                const host::Result<const panel::FileEntry*> current = window.filePanel().currentEntry();
                // The file is empty when a folder was handed over, and then no current row is
                // reported.
                if (!startPlace->file.empty() && current)
                    std::printf("zarn: current file %s\n", (*current)->listedName.c_str());
            }
            session.unloadAll();
        });
    }
    return app.exec();
}

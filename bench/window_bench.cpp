// The main window's time to its first 20 rows, for bench/run.sh:
//
//   zarn-bench-window start DIR    from making the window on start-up directory DIR
//   zarn-bench-window click DIR    from a press on DIR in the tree, the window already open on
//                                  DIR's parent
//
// Prints the seconds taken on stdout. The window runs on the offscreen platform with a
// settings directory of its own (removed at the end); drive C is the host's "/". The time
// ends when the rows hold the first files and the pending events (the painting) are through.

#include "host/host.h"
#include "host/profile.h"
#include "shell/app_state.h"
#include "ui/application.h"
#include "ui/classic/dir_list.h"
#include "ui/main/main_controls.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QApplication>
#include <QLabel>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string dosOf(const fs::path& hostPath)
{
    std::string dos = "C:" + hostPath.string();
    for (char& c : dos)
        if (c == '/')
            c = '\\';
    return dos;
}

bool rowsShowFiles(ui::MainWindow& window)
{
    const QString first = window.controls().File_name[0]->text().trimmed();
    return !first.isEmpty() && first != QStringLiteral("No Files");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::string(argv[1]) != "start" && std::string(argv[1]) != "click")) {
        std::fprintf(stderr, "usage: zarn-bench-window start|click DIR\n");
        return 2;
    }
    const bool click = std::string(argv[1]) == "click";
    const fs::path dir = fs::canonical(argv[2]);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ui::configureApplication(app);

    char settingsTemplate[] = "/tmp/zarn-bench-window-XXXXXX";
    if (!::mkdtemp(settingsTemplate))
        return 1;
    const std::string settings = settingsTemplate;
    std::ofstream(settings + "/win.ini", std::ios::binary) << "[Drives]\r\nC=/\r\n";
    const std::string ini = settings + "/zarn.ini";
    const std::string startDir = dosOf(click ? dir.parent_path() : dir);
    if (!host::WritePrivateProfileString("Start Up Directory", "Start Up Directory", startDir, ini) ||
        !host::WritePrivateProfileString("Preferences", "Show", "All", ini) ||
        !host::WritePrivateProfileString("Hardware", "C Drive", " 3", ini))
        return 1;

    const std::unique_ptr<host::Host> host = host::makePosixHost(settings);
    shell::AppState state;
    int status = 0;
    {
        ui::Session session(state, *host);
        using Clock = std::chrono::steady_clock;
        Clock::time_point began = Clock::now();
        session.showMainWindow();
        ui::MainWindow* window = session.mainWindow();
        if (window && click) {
            QApplication::processEvents();
            began = Clock::now();
            if (!window->controls().Dir1->setPath(dosOf(dir)))
                window = nullptr;
        }
        QApplication::processEvents();
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        if (window && rowsShowFiles(*window)) {
            std::printf("%.3f\n", seconds);
        } else {
            std::fprintf(stderr, "the window shows no files of %s\n", dir.c_str());
            status = 1;
        }
        session.Unload_All();
    }
    fs::remove_all(settings);
    return status;
}

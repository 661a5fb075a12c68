// Copy, move or delete of every file of a directory through the main window, as the user does it:
// Select All, then the command, the location window answered with the destination. Driven in
// the offscreen platform; prints on stdout the seconds from the command to the window being idle
// again, for bench/run.sh. "select" times Select All alone and prints the peak resident size on
// stderr: "peak-rss-kib N".
//
//   zarn-bench-selection copy|move SOURCE_DIR DESTINATION_DIR
//   zarn-bench-selection delete|select SOURCE_DIR

#include "host/drives.h"
#include "host/profile.h"
#include "peak_memory.h"
#include "shell/app_state.h"
#include "support/fake_host.h"
#include "support/main_controls_view.h"
#include "ui/classic/dir_list.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

namespace {

// Drive C is the host's root, as for zarn-bench, so both name the same files.
std::string dosOf(const std::string& hostDir)
{
    std::string dos = "C:" + std::filesystem::absolute(hostDir).lexically_normal().string();
    while (dos.size() > 3 && dos.back() == '/')
        dos.pop_back();
    for (char& ch : dos)
        if (ch == '/')
            ch = '\\';
    return dos;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: zarn-bench-selection copy|move SOURCE_DIR DESTINATION_DIR | delete|select SOURCE_DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string op = argv[1];
    if (!((op == "copy" || op == "move") && argc == 4) && !((op == "delete" || op == "select") && argc == 3))
        return usage();
    const std::string source = dosOf(argv[2]);
    const std::string destination = argc == 4 ? dosOf(argv[3]) : std::string();

    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::filesystem::path windows =
        std::filesystem::temp_directory_path() /
        ("zarn-bench-selection-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(windows);
    const std::string ini = (windows / "zarn.ini").string();
    for (const auto& [section, key, value] :
         {std::tuple<const char*, const char*, std::string>{"Start Up Directory", "Start Up Directory", source},
          {"Preferences", "Show", "All"},
          {"Hardware", "C Drive", " 3"}}) {
        if (const host::Status written = host::writeProfileString(section, key, value, ini); !written) {
            std::fprintf(stderr, "%s: %s\n", ini.c_str(), written.error().text.c_str());
            return 1;
        }
    }
    host::DriveRoots roots;
    roots[host::Drives::indexOf('C')] = "/";
    const std::unique_ptr<host::Host> host = testing_support::makeTestHost(windows.string(), roots);

    shell::AppState state;
    int status = 0;
    {
        ui::Session session(state, *host);
        session.showMainWindow();
        const testing_support::MainControlsView c = testing_support::controlsOf(*session.mainWindow());
        QElapsedTimer selecting;
        selecting.start();
        c.selectAllAction->trigger();
        const double selectSeconds = static_cast<double>(selecting.nsecsElapsed()) / 1e9;
        const size_t selected = session.selection().size();
        if (op == "select") {
            std::printf("%.6f\n", selectSeconds);
            std::fprintf(stderr, "select all of %zu files through the window\n", selected);
            reportPeakMemory();
        } else {
            // The location window is answered as soon as it is up.
            QTimer answer;
            answer.setInterval(1);
            QObject::connect(&answer, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || modal->objectName() != "Form6")
                    return;
                if (!modal->findChild<ui::DirList*>()->setPath(destination))
                    status = 1;
                modal->findChild<QPushButton*>("Command1")->click();
            });
            answer.start();

            QElapsedTimer clock;
            clock.start();
            (op == "copy" ? c.copyFilesAction : op == "move" ? c.moveAction : c.deleteFilesAction)->trigger();
            const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            if (!session.selection().empty())
                status = 1;
            std::printf("%.6f\n", seconds);
            std::fprintf(stderr, "%s of %zu files through the window\n", op.c_str(), selected);
        }
    }
    std::filesystem::remove_all(windows);
    return status;
}

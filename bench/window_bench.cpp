// The main window's time to its first 20 rows, for bench/run.sh:
//
//   zarn-bench-window start DIR    from making the window on start-up directory DIR
//   zarn-bench-window click DIR    from a press on DIR in the tree, the window already open on
//                                  DIR's parent
//   zarn-bench-window churn DIR    the window open on DIR while another thread makes and removes
//                                  a file in DIR without pause for five seconds: prints the
//                                  rescans a second and the longest time the window did not
//                                  answer, in milliseconds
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
#include "ui/main/main_file_panel.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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
    const QString first = window.controls().fileNames[0]->text().trimmed();
    return !first.isEmpty() && first != QStringLiteral("No Files");
}

// Runs the window for a few seconds while the directory changes without pause.
int churn(ui::MainWindow& window, const fs::path& dir)
{
    constexpr int kSeconds = 5;
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        const fs::path file = dir / "zarn-bench-churn.tmp";
        while (!stop) {
            std::ofstream(file) << "x";
            std::error_code ec;
            fs::remove(file, ec);
        }
    });
    const int scansBefore = window.filePanel().scanCount();
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestStall = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, clock.elapsed() - last);
        last = clock.elapsed();
        if (clock.elapsed() >= kSeconds * 1000)
            QApplication::quit();
    });
    tick.start(5);
    QApplication::exec();
    stop = true;
    writer.join();
    const double rescansPerSecond = (window.filePanel().scanCount() - scansBefore) / double(kSeconds);
    std::printf("%.1f %lld\n", rescansPerSecond, static_cast<long long>(longestStall));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "start" && mode != "click" && mode != "churn") {
        std::fprintf(stderr, "usage: zarn-bench-window start|click|churn DIR\n");
        return 2;
    }
    const bool click = mode == "click";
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
    if (!host::writeProfileString("Start Up Directory", "Start Up Directory", startDir, ini) ||
        !host::writeProfileString("Preferences", "Show", "All", ini) ||
        !host::writeProfileString("Hardware", "C Drive", " 3", ini))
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
            if (!window->controls().tree->setPath(dosOf(dir)))
                window = nullptr;
        }
        QApplication::processEvents();
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        if (window && rowsShowFiles(*window) && mode == "churn") {
            status = churn(*window, dir);
        } else if (window && rowsShowFiles(*window)) {
            std::printf("%.3f\n", seconds);
        } else {
            std::fprintf(stderr, "the window shows no files of %s\n", dir.c_str());
            status = 1;
        }
        session.unloadAll();
    }
    fs::remove_all(settings);
    return status;
}

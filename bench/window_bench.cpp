// The main window's time to its first 20 rows, for bench/run.sh:
//
//   zarn-bench-window start DIR    from making the window on start-up directory DIR
//   zarn-bench-window click DIR    from a press on DIR in the tree, the window already open on
//                                  DIR's parent
//   zarn-bench-window churn DIR    the window open on DIR while another thread makes and removes
//                                  a file in DIR without pause for five seconds, then makes ten
//                                  new files one after another: prints the rescans a second, the
//                                  longest time the window did not answer and the longest time
//                                  from a new file made to its row, in milliseconds
//   zarn-bench-window find DIR PATTERN
//                                  the file finder from its Search to the final count, searching
//                                  DIR: prints the seconds, the milliseconds per 1,000 files found
//                                  in the first and in the last tenth of the results (from the
//                                  first rows on, the rows of a batch taken as arriving evenly
//                                  since the batch before), and the longest time the window did
//                                  not answer
//
// Prints the seconds taken on stdout. The window runs on the offscreen platform with a
// settings directory of its own (removed at the end); drive C is the host's "/". The time
// ends when the rows hold the first files and the pending events (the painting) are through.

#include "host/host.h"
#include "host/profile.h"
#include "shell/app_state.h"
#include "ui/application.h"
#include "ui/classic/dir_list.h"
#include "ui/finder/file_finder.h"
#include "ui/main/live_view.h"
#include "ui/main/main_drives.h"
#include "ui/main/main_file_panel.h"
#include "ui/main/main_window.h"
#include "ui/session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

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
    const QString first = window.filePanel().rowCells(0)[0]->text().trimmed();
    return !first.isEmpty() && first != QStringLiteral("No Files");
}

// Ticks every 5 ms while the event loop runs and keeps the longest time between two ticks: the
// longest the window did not answer. onTick runs at each tick with the milliseconds since start.
class StallWatch {
public:
    explicit StallWatch(std::function<void(qint64)> onTick = {}) : m_onTick(std::move(onTick))
    {
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            if (m_onTick)
                m_onTick(now);
        });
        m_clock.start();
        m_tick.start(5);
    }
    qint64 elapsed() const { return m_clock.elapsed(); }
    qint64 longestStall() const { return m_longest; }
    void stop() { m_tick.stop(); }

private:
    std::function<void(qint64)> m_onTick;
    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Runs the window for a few seconds while the directory changes without pause; then makes new
// files in it one at a time, each once the one before is listed.
int churn(ui::MainWindow& window, const fs::path& dir)
{
    constexpr int kSeconds = 5;
    constexpr int kArrivals = 10;
    constexpr qint64 kArrivalLimitMs = 10000;
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        const fs::path file = dir / "zarn-bench-churn.tmp";
        while (!stop) {
            std::ofstream(file) << "x";
            std::error_code ec;
            fs::remove(file, ec);
        }
    });
    const ui::MainFilePanel& panel = window.filePanel();
    const int scansBefore = panel.scanCount();
    const int filesBefore = panel.fileCount();
    int scansDuringChurn = 0;
    std::vector<fs::path> made;
    qint64 madeAt = -1; // when the last file of made was, -1 while none waits for its row
    qint64 longestArrival = 0;
    const StallWatch watch([&](qint64 now) {
        if (now < kSeconds * 1000)
            return;
        if (!stop) {
            stop = true;
            writer.join();
            scansDuringChurn = panel.scanCount() - scansBefore;
        }
        const int listed = panel.fileCount() - filesBefore;
        if (madeAt >= 0 && listed == static_cast<int>(made.size())) {
            longestArrival = std::max(longestArrival, now - madeAt);
            madeAt = -1;
        }
        // The churn's last removal is listed and nothing waits: the next file is made.
        if (madeAt < 0 && listed == static_cast<int>(made.size()) && !window.liveView().refreshPending()) {
            if (made.size() == kArrivals) {
                QApplication::quit();
                return;
            }
            made.push_back(dir / ("zarn-bench-new-" + std::to_string(made.size()) + ".tmp"));
            std::ofstream(made.back()) << "new";
            madeAt = now;
        }
        if (now > kSeconds * 1000 + kArrivalLimitMs)
            QApplication::quit();
    });
    QApplication::exec();
    for (const fs::path& file : made) {
        std::error_code ec;
        fs::remove(file, ec);
    }
    if (madeAt >= 0 || made.size() < kArrivals) {
        std::fprintf(stderr, "%zu new files, the last not listed within %lld ms\n", made.size(),
                     static_cast<long long>(kArrivalLimitMs));
        return 1;
    }
    std::printf("%.1f %lld %lld\n", scansDuringChurn / double(kSeconds), static_cast<long long>(watch.longestStall()),
                static_cast<long long>(longestArrival));
    return 0;
}

// The finder's search from the press on Search to its end, with the times its rows arrived.
int find(ui::Session& session, const fs::path& dir, const std::string& pattern)
{
    ui::FileFinder& finder = session.finder();
    finder.show();
    QApplication::processEvents();
    auto* dirList = finder.findChild<ui::DirList*>("dirList");
    auto* found = finder.findChild<QListView*>("lstFoundFiles");
    auto* search = finder.findChild<QPushButton*>("cmdSearch");
    if (!dirList || !found || !search || !dirList->setPath(dosOf(dir)))
        return 1;
    finder.findChild<QLineEdit*>("txtSearchSpec")->setText(QString::fromStdString(pattern));
    const QAbstractItemModel* rows = found->model();
    struct Arrival {
        double ms;
        int rows;
    };
    std::vector<Arrival> arrivals;
    QElapsedTimer clock;
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, [&] {
        arrivals.push_back({clock.nsecsElapsed() / 1e6, rows->rowCount()});
    });
    StallWatch watch;
    clock.start();
    search->click(); // the search runs to its end inside the click, letting input through
    const double total = clock.nsecsElapsed() / 1e6;
    watch.stop();
    const int count = rows->rowCount();
    // When the list reached `wanted` rows, the rows of a batch taken as arriving evenly since the
    // batch before. The time to the first rows is the walk's start, the same for any number of
    // files, and left out.
    const auto reached = [&](int wanted) {
        for (std::size_t i = 1; i < arrivals.size(); ++i) {
            const Arrival& before = arrivals[i - 1];
            const Arrival& batch = arrivals[i];
            if (batch.rows >= wanted)
                return before.ms +
                       (batch.ms - before.ms) * std::max(wanted - before.rows, 0) / (batch.rows - before.rows);
        }
        return arrivals.empty() ? 0.0 : arrivals.back().ms;
    };
    const auto perThousand = [&](int from, int to) {
        return to > from ? (reached(to) - reached(from)) * 1000.0 / (to - from) : 0.0;
    };
    std::printf("%.4f %.2f %.2f %lld\n", total / 1000.0, perThousand(0, count / 10),
                perThousand(count - count / 10, count), static_cast<long long>(watch.longestStall()));
    finder.reject();
    return count > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc >= 3 ? argv[1] : "";
    if (!((mode == "start" || mode == "click" || mode == "churn") && argc == 3) && !(mode == "find" && argc == 4)) {
        std::fprintf(stderr, "usage: zarn-bench-window start|click|churn DIR | find DIR PATTERN\n");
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
            if (!window->drives().openDirectory(dosOf(dir), false))
                window = nullptr;
        }
        QApplication::processEvents();
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        if (window && mode == "find") {
            status = find(session, dir, argv[3]);
        } else if (window && rowsShowFiles(*window) && mode == "churn") {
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

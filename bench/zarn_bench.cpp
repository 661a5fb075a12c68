// The program's own operations from the command line, on host paths, for timing against the
// standard tools. Each sub-command runs the code the windows run, with the same safety rules:
//
//   zarn-bench scan DIR [--sort name|size|date|extension]  scan, sort, texts of the first 20 rows
//   zarn-bench copy FILE... DIR                             copy into DIR, replacing as "Yes to all"
//   zarn-bench move FILE... DIR                             move into DIR, replacing as "Yes to all"
//   zarn-bench delete FILE...                               delete the files, as the selection is deleted
//   zarn-bench deltree DIR                                  delete DIR with everything below it
//   zarn-bench find DIR PATTERN                             the finder's search below DIR; the
//                                                           longest wait for input and the time
//                                                           per 1,000 files found in the first
//                                                           and the last tenth on stderr
//
// Drive C is the host's "/", so every absolute host path has an exact DOS path. --report-memory
// (anywhere) prints the peak resident size on stderr at the end: "peak-rss-kib N".

#include "drives/directory_commands.h"
#include "fileops/delete_run.h"
#include "fileops/overwrite_asker.h"
#include "fileops/transfer_run.h"
#include "host/dos_path.h"
#include "host/drives.h"
#include "host/listed_dir.h"
#include "panel/list_view.h"
#include "panel/scan.h"
#include "panel/selection.h"
#include "peak_memory.h"
#include "search/finder.h"
#include "shell/app_state.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

host::Drives hostAsDriveC()
{
    host::DriveRoots roots;
    roots[host::Drives::indexOf('C')] = "/";
    return host::Drives(roots);
}

// An absolute path without "." or ".." components or doubled slashes (as a shell glob of an
// absolute directory gives them) needs no normalising.
bool isPlainAbsolute(const std::string& path)
{
    if (path.empty() || path.front() != '/')
        return false;
    const std::string padded = path + "/";
    return padded.find("//") == std::string::npos && padded.find("/./") == std::string::npos &&
           padded.find("/../") == std::string::npos;
}

// The DOS path of a host path given on the command line (relative to the working directory).
std::optional<host::DosPath> dosPathOf(const host::Drives& drives, const std::string& hostPath)
{
    static const std::filesystem::path workingDirectory = std::filesystem::current_path();
    std::string absolute =
        isPlainAbsolute(hostPath) ? hostPath : (workingDirectory / hostPath).lexically_normal().string();
    while (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    const std::optional<host::DosPath> dos = drives.fromHost(absolute);
    if (!dos)
        std::fprintf(stderr, "%s: not below drive C\n", hostPath.c_str());
    return dos;
}

// Colour lines as a configured program has them, so the scan looks each extension up.
void giveExtensionColours(shell::AppState& state)
{
    static const char* const kExtensions[] = {"txt", "doc", "exe", "com", "bat", "ini", "c  ", "h  ", "log", "dat"};
    for (int i = 0; i < shell::kColorLines; ++i) {
        state.colorLines[static_cast<size_t>(i)].ext = kExtensions[i];
        state.colorLines[static_cast<size_t>(i)].colorNumber = static_cast<std::int16_t>(9 + i % 6);
    }
    state.lastColorLine = shell::kColorLines - 1;
}

int scan(const std::string& dir, const std::string& sortMode)
{
    const host::Drives drives = hostAsDriveC();
    const std::optional<host::DosPath> dos = dosPathOf(drives, dir);
    if (!dos)
        return 2;
    shell::AppState state;
    state.fileSpec = "*.*";
    state.sortMode = sortMode;
    state.showMode = "All";
    giveExtensionColours(state);
    const panel::ScanResult result = panel::scanDirectory(drives, dos->text(), state);
    if (result.error) {
        std::fprintf(stderr, "%s: %s\n", dir.c_str(), result.error->text.c_str());
        return 1;
    }
    const panel::ListView view = panel::buildListView(result.entries, result.fileCount, result.total.shown(), 0,
                                                      shell::showModeOf(state.showMode), ",");
    size_t drawn = 0;
    for (const panel::RowView& row : view.rows)
        drawn += row.nameText.size() + row.detailText.size() + row.dateText.size() + row.timeText.size();
    std::printf("%d files, %zu bytes of row text\n", result.fileCount, drawn);
    return 0;
}

// The selection as the panel makes it when the user presses each file. The files of one
// directory follow each other, as a panel lists them: its DOS path is made once for them all.
std::optional<shell::SelectedFiles> selectionOf(const host::Drives& drives, std::span<const std::string> files)
{
    shell::SelectedFiles records;
    std::string hostDir;
    std::string dosDir;
    host::DirIdentity dirIdentity;
    for (const std::string& file : files) {
        const std::size_t slash = file.rfind('/');
        const std::string_view name = std::string_view(file).substr(slash == std::string::npos ? 0 : slash + 1);
        const std::string_view dir = slash == std::string::npos ? "."
                                     : slash == 0               ? "/"
                                                                : std::string_view(file).substr(0, slash);
        if (name.empty() || name == "." || name == "..") {
            std::fprintf(stderr, "%s: not a file\n", file.c_str());
            return std::nullopt;
        }
        if (records.empty() || dir != hostDir) {
            hostDir = dir;
            const std::optional<host::DosPath> dos = dosPathOf(drives, hostDir);
            if (!dos)
                return std::nullopt;
            dosDir = dos->text();
            dirIdentity = host::directoryIdentity(drives, *dos);
        }
        panel::FileEntry entry;
        entry.listedName = host::dosNameFromHost(name);
        records.emplace_back(host::joinDos(dosDir, entry.listedName), 0, panel::selectionItemText(entry), dirIdentity);
    }
    return records;
}

class QuietProgress : public fileops::ProgressObserver {};

class PrintedErrors : public fileops::ErrorReporter {
public:
    void reportError(const std::string& path, const host::Error& error) override
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.text.c_str());
    }
};

int transfer(bool move, std::span<const std::string> files, const std::string& dir)
{
    const host::Drives drives = hostAsDriveC();
    const std::optional<host::DosPath> destination = dosPathOf(drives, dir);
    std::optional<shell::SelectedFiles> selection = selectionOf(drives, files);
    if (!destination || !selection)
        return 2;
    fileops::ReplaceAll yesToAll;
    QuietProgress progress;
    if (move) {
        PrintedErrors errors;
        const fileops::RunOutcome outcome =
            fileops::transferSelection(drives, fileops::TransferKind::Move, *selection, destination->text(),
                                       {.overwrite = yesToAll, .errors = &errors, .progress = &progress});
        return outcome.failedFiles == 0 ? 0 : 1;
    }
    const fileops::RunOutcome outcome =
        fileops::transferSelection(drives, fileops::TransferKind::Copy, *selection, destination->text(),
                                   {.overwrite = yesToAll, .progress = &progress});
    if (outcome.failed()) {
        std::fprintf(stderr, "%s: %s\n", outcome.file.c_str(), outcome.error.text.c_str());
        return 1;
    }
    return 0;
}

// Delete of the selection as the window runs it, without the window.
int remove(std::span<const std::string> files)
{
    const host::Drives drives = hostAsDriveC();
    std::optional<shell::SelectedFiles> selection = selectionOf(drives, files);
    if (!selection)
        return 2;
    const int deleted = fileops::deleteSelection(drives, *selection, nullptr);
    return static_cast<size_t>(deleted) == files.size() ? 0 : 1;
}

int deltree(const std::string& dir)
{
    const host::Drives drives = hostAsDriveC();
    const std::optional<host::DosPath> dos = dosPathOf(drives, dir);
    if (!dos)
        return 2;
    // The window shows each file's path as it goes: the same paths are made here and counted.
    size_t files = 0;
    drives::DeleteTreeProgress progress;
    progress.beforeFile = [&files](const std::string&) { ++files; };
    const host::Status deleted =
        drives::deleteDirectoryTree(drives, *dos, host::directoryIdentity(drives, *dos), progress);
    if (!deleted) {
        std::fprintf(stderr, "%s: %s\n", dir.c_str(), deleted.error().text.c_str());
        return 1;
    }
    std::printf("%zu files deleted\n", files);
    return 0;
}

int find(const std::string& dir, const std::string& pattern)
{
    const host::Drives drives = hostAsDriveC();
    const std::optional<host::DosPath> dos = dosPathOf(drives, dir);
    if (!dos)
        return 2;
    size_t found = 0;
    // The window lets its input through where the search enters a directory or waits for the
    // walk: the longest time between two of them is how long a key press could wait.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastChance = Clock::now();
    Clock::duration longestGap{};
    const auto chance = [&] {
        const Clock::time_point now = Clock::now();
        longestGap = std::max(longestGap, now - lastChance);
        lastChance = now;
        return true;
    };
    // When every few files were found, from the first on: the pace of the results, which the
    // finder window's is measured against.
    constexpr size_t kFilesAMark = 256;
    std::vector<Clock::time_point> marks;
    const search::FinderEvents events{[&](std::string_view) { return chance(); },
                                      [&](std::string_view, const host::DirIdentity&) {
                                          if (found++ % kFilesAMark == 0)
                                              marks.push_back(Clock::now());
                                      },
                                      {},
                                      chance};
    const host::Result<search::FinderEnd> end = search::runSearch(drives, *dos, pattern, events);
    if (!end) {
        std::fprintf(stderr, "%s: %s\n", dir.c_str(), end.error().text.c_str());
        return 1;
    }
    const Clock::time_point last = Clock::now();
    chance();
    const auto reached = [&](size_t files) {
        return files / kFilesAMark < marks.size() ? marks[files / kFilesAMark] : last;
    };
    const auto perThousand = [&](size_t from, size_t to) {
        return to > from ? std::chrono::duration<double, std::milli>(reached(to) - reached(from)).count() * 1000 /
                               double(to - from)
                         : 0.0;
    };
    std::printf("%zu\n", found);
    std::fprintf(stderr, "longest-input-wait-ms %.1f\n", std::chrono::duration<double, std::milli>(longestGap).count());
    std::fprintf(stderr, "ms-per-1000-files-in-first-and-last-tenth %.2f %.2f\n", perThousand(0, found / 10),
                 perThousand(found - found / 10, found));
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: zarn-bench [--report-memory] scan DIR [--sort name|size|date|extension]\n"
                         "                                  copy FILE... DIR | move FILE... DIR | delete FILE...\n"
                         "                                  deltree DIR | find DIR PATTERN\n");
    return 2;
}

int run(const std::vector<std::string>& args)
{
    if (args.empty())
        return usage();
    const std::string& command = args[0];
    if (command == "scan" && args.size() == 2)
        return scan(args[1], "name");
    if (command == "scan" && args.size() == 4 && args[2] == "--sort" &&
        (args[3] == "name" || args[3] == "size" || args[3] == "date" || args[3] == "extension"))
        return scan(args[1], args[3]);
    if ((command == "copy" || command == "move") && args.size() >= 3)
        return transfer(command == "move", std::span(args).subspan(1, args.size() - 2), args.back());
    if (command == "delete" && args.size() >= 2)
        return remove(std::span(args).subspan(1));
    if (command == "deltree" && args.size() == 2)
        return deltree(args[1]);
    if (command == "find" && args.size() == 3)
        return find(args[1], args[2]);
    return usage();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args;
    bool reportPeak = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--report-memory")
            reportPeak = true;
        else
            args.emplace_back(argv[i]);
    }
    const int status = run(args);
    if (reportPeak)
        reportPeakMemory();
    return status;
}

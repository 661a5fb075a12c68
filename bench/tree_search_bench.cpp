// Times the finder's search against `find DIR -name PATTERN` on the same tree, alternating runs.
//
//   zarn_tree_search_bench make DIR                 a tree of 20,000 directories (depth 6) holding
//                                                   200,000 files, the same on every run
//   zarn_tree_search_bench find DIR PATTERN         the finder's search; prints the count
//   zarn_tree_search_bench compare DIR PATTERN [N]  N alternating runs of each; medians and ratio

#include "host/drives.h"
#include "search/finder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// Builds a repeatable tree, or searches an existing one with the finder and, to compare, with the
// system's find. A comparison runs both once untimed, then times them in turn, and prints the
// medians, the counts and the ratio. The finder runs inside this process, while each timed find is
// a new process, so its time includes starting it and waiting for its exit. That process is handed
// this program's environment through environ.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The first five levels hold 3,905 directories, five under each of the level above; the last takes
// the remaining 16,095. Spread over 3,125 parents that is five each and a sixth for the first 470.
constexpr std::array<int, 6> kDirectoriesPerLevel = {5, 25, 125, 625, 3125, 16095}; // 20,000 in all
constexpr int kFilesPerDirectory = 10;

// Turns about one lower-case letter in four into a capital, so that a search with regard to case
// finds fewer names than one without. Only lower-case letters use up a random number.
std::string mixCase(std::string name, std::mt19937& random)
{
    for (char& c : name)
        if (c >= 'a' && c <= 'z' && random() % 4 == 0)
            c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// Works level by level, dealing the new directories out to those of the level above in turn. With
// five parents, number 5 goes to parent 0 again, beside number 0. The fixed seed and order of
// draws make the names repeatable.
int makeTree(const fs::path& root)
{
    static const char* const kExtensions[] = {"txt", "TXT", "doc", "c", "h", "dat", "Log", "ini", "md", "bin"};
    static const char* const kStems[] = {"report", "notes", "data", "image", "letter", "backup", "index", "draft"};
    std::mt19937 random(20261222);
    std::vector<fs::path> previous{root};
    int directories = 0;
    int files = 0;
    for (const int count : kDirectoriesPerLevel) {
        std::vector<fs::path> level;
        level.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const fs::path dir =
                previous[static_cast<size_t>(i) % previous.size()] / mixCase("dir" + std::to_string(i), random);
            fs::create_directories(dir);
            ++directories;
            for (int f = 0; f < kFilesPerDirectory; ++f) {
                // The number f keeps the ten names in a directory distinct whatever stem, case and
                // extension are drawn, so no file overwrites another.
                const std::string name =
                    mixCase(kStems[random() % 8], random) + std::to_string(f) + "." + kExtensions[random() % 10];
                // Each file holds its own name; the temporary stream closes it at the end of the
                // statement.
                std::ofstream(dir / name) << name;
                ++files;
            }
            level.push_back(dir);
        }
        // The finished level becomes the parents of the next one.
        previous = std::move(level);
    }
    std::printf("%d directories, %d files below %s\n", directories, files, root.c_str());
    return 0;
}

// Makes the host directory drive C, so that a search from the drive's root covers just that tree.
// An error is printed and gives 0, the same result as a search without hits.
size_t finderSearch(const std::string& hostRoot, const std::string& pattern)
{
    host::DriveRoots roots;
    roots[host::Drives::indexOf('C')] = hostRoot;
    const host::Drives drives(roots);
    size_t found = 0;
    // The second callback counts the hits and keeps nothing else, so storing or showing them adds
    // no time.
    const search::FinderEvents events{
        [](std::string_view) { return true; }, [&](std::string_view, const host::DirIdentity&) { ++found; }, {}, {}};
    const auto end = search::runSearch(drives, host::DosPath::root('C'), pattern, events);
    if (!end) {
        std::fprintf(stderr, "%s\n", end.error().text.c_str());
        return 0;
    }
    return found;
}

// find's own output goes to /dev/null, as the finder's list is not printed either.
bool runFind(const std::string& dir, const std::string& test, const std::string& pattern)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"find", dir, test, pattern};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must therefore stay alive and unchanged
    // until the process has been spawned.
    for (std::string& a : args)
        argv.push_back(a.data());
    // The spawn call finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Looks find up on PATH, and returns an error number directly, 0 meaning that the process was
    // started.
    const int failed = posix_spawnp(&pid, "find", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: pid is waited for only if the spawn succeeded, and status is read only
    // once the wait has filled it. Any exit code but 0 counts as failure.
    return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Counts the lines find prints, through a shell pipe and outside the timed runs. The single quotes
// let a pattern such as *.txt reach find instead of being expanded by the shell. Without a pipe or
// a number to read, the count is 0.
size_t findCount(const std::string& dir, const std::string& test, const std::string& pattern)
{
    const std::string command = "find '" + dir + "' " + test + " '" + pattern + "' | wc -l";
    FILE* pipe = popen(command.c_str(), "r");
    size_t count = 0;
    if (pipe) {
        if (std::fscanf(pipe, "%zu", &count) != 1)
            count = 0;
        pclose(pipe);
    }
    return count;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Takes a copy, so sorting leaves the caller's times in the order of the runs. An even number of
// values gives the mean of the middle two: 1, 2, 3, 4 gives 2.5.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

int compare(const std::string& dir, const std::string& pattern, int repeats)
{
    // One unmeasured run of each, so both start from a warm cache.
    const size_t ours = finderSearch(dir, pattern);
    runFind(dir, "-name", pattern);
    std::vector<double> zarn;
    std::vector<double> find;
    // The two take turns within each round, so a slow spell of the machine tends to touch both and
    // not just one.
    for (int i = 0; i < repeats; ++i) {
        auto t0 = Clock::now();
        finderSearch(dir, pattern);
        zarn.push_back(seconds(Clock::now() - t0));
        t0 = Clock::now();
        if (!runFind(dir, "-name", pattern)) {
            std::fprintf(stderr, "find failed\n");
            return 1;
        }
        find.push_back(seconds(Clock::now() - t0));
    }
    const double z = median(zarn);
    const double f = median(find);
    std::printf("pattern %s, %d runs each\n", pattern.c_str(), repeats);
    std::printf("  finder search : %8.4f s median, %zu files (without regard to case)\n", z, ours);
    // The two counts tell a difference in case from a difference in results: the finder's count is
    // comparable to the one for -iname.
    std::printf("  find -name    : %8.4f s median, %zu files (-iname: %zu)\n", f, findCount(dir, "-name", pattern),
                findCount(dir, "-iname", pattern));
    // Below 1 the finder was faster: 0.05 s against 0.10 s gives 0.500.
    std::printf("  ratio         : %8.3f\n", z / f);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "make")
        return makeTree(args[1]);
    if (args.size() == 3 && args[0] == "find") {
        std::printf("%zu\n", finderSearch(args[1], args[2]));
        return 0;
    }
    // Nine runs unless told otherwise; with an odd number the median is a time that was really
    // measured.
    if ((args.size() == 3 || args.size() == 4) && args[0] == "compare")
        return compare(args[1], args[2], args.size() == 4 ? std::stoi(args[3]) : 9);
    std::fprintf(stderr, "usage: %s make DIR | find DIR PATTERN | compare DIR PATTERN [RUNS]\n", argv[0]);
    return 2;
}

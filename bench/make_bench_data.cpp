// The data sets of bench/run.sh, the same bytes and names on every run (fixed seeds):
//
//   zarn_bench_data flat DIR COUNT        COUNT files, sparse, 0 B .. 100 MB, dates 1995 .. 2026
//   zarn_bench_data big FILE BYTES        one file of pseudo-random bytes (real blocks)
//   zarn_bench_data small DIR COUNT SIZE  COUNT files of SIZE pseudo-random bytes each
//   zarn_bench_data tree DIR [DIRS FILES] DIRS directories (default 20,000) of FILES small files
//                                         each (default 10), five under each directory of the
//                                         level above but the last level, which takes the rest
//                                         (20,000 reach depth 6)
//   zarn_bench_data shaped DIR SHAPE      a tree of empty files in the shape SHAPE records (see
//                                         bench/usr_shape.txt)
//
// Names mix upper and lower case, lengths and extensions (some none, some of one, two or four
// characters), and never start with "." (a hidden file stops a tree deletion, as it should).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t kMaxSize = 100'000'000;
constexpr std::int64_t kFirstDate = 788'918'400; // 1995-01-01
constexpr std::int64_t kLastDate = 1'798'761'600; // 2027-01-01

const char* const kStems[] = {"report",  "notes",  "data",  "image",  "letter", "backup", "index", "draft",
                              "invoice", "readme", "setup", "config", "photo",  "budget", "a",     "x"};
const char* const kExtensions[] = {"txt", "TXT", "doc", "c",    "h", "dat", "Log", "ini",
                                   "md",  "bin", "exe", "jpeg", "",  "Bak", "cpp", "zip"};

bool fail(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", what.c_str(), std::strerror(errno));
    return false;
}

std::string mixCase(std::string s, std::mt19937_64& random)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z' && random() % 4 == 0)
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Unique through the number, also without regard to case.
std::string nameOf(std::uint64_t number, std::mt19937_64& random)
{
    std::string name = mixCase(kStems[random() % 16], random) + std::to_string(number);
    const char* ext = kExtensions[random() % 16];
    if (*ext)
        name += std::string(".") + ext;
    return name;
}

// Sizes spread over every order of magnitude up to 100 MB; one file in sixteen is empty.
std::int64_t sizeOf(std::mt19937_64& random)
{
    if (random() % 16 == 0)
        return 0;
    const int digits = 1 + static_cast<int>(random() % 8);
    std::int64_t limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    return 1 + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(std::min(limit, kMaxSize)));
}

bool writeRandom(int fd, std::int64_t bytes, std::mt19937_64& random)
{
    static std::vector<std::uint64_t> block(1 << 17); // 1 MiB
    while (bytes > 0) {
        const size_t piece = static_cast<size_t>(std::min<std::int64_t>(bytes, 1 << 20));
        for (size_t i = 0; i < (piece + 7) / 8; ++i)
            block[i] = random();
        const char* p = reinterpret_cast<const char*>(block.data());
        size_t left = piece;
        while (left > 0) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0)
                return false;
            p += n;
            left -= static_cast<size_t>(n);
        }
        bytes -= static_cast<std::int64_t>(piece);
    }
    return true;
}

bool makeDir(const std::string& dir)
{
    return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST || fail(dir);
}

bool makeFlat(const std::string& dir, std::uint64_t count)
{
    if (!makeDir(dir))
        return false;
    std::mt19937_64 random(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string path = dir + "/" + nameOf(i, random);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return fail(path);
        const std::int64_t mtime = kFirstDate + static_cast<std::int64_t>(random() % (kLastDate - kFirstDate));
        const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
        const bool ok = ::ftruncate(fd, sizeOf(random)) == 0 && ::futimens(fd, times) == 0;
        ::close(fd);
        if (!ok)
            return fail(path);
    }
    return true;
}

bool makeFile(const std::string& path, std::int64_t bytes, std::mt19937_64& random)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(path);
    const bool ok = writeRandom(fd, bytes, random);
    return (::close(fd) == 0 && ok) || fail(path);
}

bool makeSmall(const std::string& dir, std::uint64_t count, std::int64_t size)
{
    if (!makeDir(dir))
        return false;
    std::mt19937_64 random(count * 7 + 1);
    for (std::uint64_t i = 0; i < count; ++i)
        if (!makeFile(dir + "/" + nameOf(i, random), size, random))
            return false;
    return true;
}

bool makeTree(const std::string& root, int directories, int filesPerDirectory)
{
    constexpr int kFanOut = 5;
    if (!makeDir(root))
        return false;
    std::mt19937_64 random(200'000);
    std::vector<std::string> previous{root};
    std::uint64_t number = 0;
    for (int left = directories, count = kFanOut; left > 0; left -= count, count *= kFanOut) {
        if (left < 2 * count)
            count = left;
        std::vector<std::string> level;
        for (int i = 0; i < count; ++i) {
            const std::string dir =
                previous[static_cast<size_t>(i) % previous.size()] + "/" + mixCase("dir" + std::to_string(i), random);
            if (!makeDir(dir))
                return false;
            for (int f = 0; f < filesPerDirectory; ++f)
                if (!makeFile(dir + "/" + nameOf(number++, random), static_cast<std::int64_t>(random() % 64), random))
                    return false;
            level.push_back(dir);
        }
        previous = std::move(level);
    }
    return true;
}

// What a shape file says of the directories at one depth: how many hold how many
// subdirectories and files.
struct DirectoryKind {
    int subdirectories;
    int files;
};

// The shape file's lines "DEPTH SUBDIRECTORIES FILES DIRECTORIES" (and # comments), as one list
// of directories per depth; depth 0 is the root alone.
bool readShape(const std::string& file, std::vector<std::vector<DirectoryKind>>& depths)
{
    std::FILE* in = std::fopen(file.c_str(), "r");
    if (!in)
        return fail(file);
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
        int depth = 0, subdirectories = 0, files = 0, count = 0;
        if (line[0] == '#' || line[0] == '\n')
            continue;
        if (std::sscanf(line, "%d %d %d %d", &depth, &subdirectories, &files, &count) != 4 || depth < 0 ||
            depth > static_cast<int>(depths.size())) {
            std::fclose(in);
            std::fprintf(stderr, "%s: not a shape line: %s", file.c_str(), line);
            return false;
        }
        if (depth == static_cast<int>(depths.size()))
            depths.emplace_back();
        depths[static_cast<size_t>(depth)].insert(depths[static_cast<size_t>(depth)].end(), static_cast<size_t>(count),
                                                  {subdirectories, files});
    }
    std::fclose(in);
    return true;
}

// Each depth's directories in a seeded order under those of the depth above, so that where a
// directory sits does not follow from its size.
bool makeShaped(const std::string& root, const std::string& shapeFile)
{
    std::vector<std::vector<DirectoryKind>> depths;
    if (!readShape(shapeFile, depths))
        return false;
    if (depths.empty() || depths[0].size() != 1) {
        std::fprintf(stderr, "%s: depth 0 must be one directory\n", shapeFile.c_str());
        return false;
    }
    if (!makeDir(root))
        return false;
    std::mt19937_64 random(152'000);
    std::vector<std::pair<std::string, DirectoryKind>> previous{{root, depths[0][0]}};
    std::uint64_t number = 0;
    for (size_t depth = 1; !previous.empty(); ++depth) {
        for (const auto& [dir, kind] : previous)
            for (int f = 0; f < kind.files; ++f)
                if (!makeFile(dir + "/" + nameOf(number++, random), 0, random))
                    return false;
        std::vector<DirectoryKind> kinds = depth < depths.size() ? depths[depth] : std::vector<DirectoryKind>{};
        for (size_t i = kinds.size(); i > 1; --i)
            std::swap(kinds[i - 1], kinds[random() % i]);
        std::vector<std::pair<std::string, DirectoryKind>> level;
        for (const auto& [parent, kind] : previous) {
            for (int i = 0; i < kind.subdirectories; ++i) {
                if (level.size() == kinds.size()) {
                    std::fprintf(stderr, "%s: depth %zu has fewer directories than the one above holds\n",
                                 shapeFile.c_str(), depth);
                    return false;
                }
                const std::string dir = parent + "/" + mixCase("dir" + std::to_string(i), random);
                if (!makeDir(dir))
                    return false;
                level.emplace_back(dir, kinds[level.size()]);
            }
        }
        if (level.size() != kinds.size()) {
            std::fprintf(stderr, "%s: depth %zu has more directories than the one above holds\n", shapeFile.c_str(),
                         depth);
            return false;
        }
        previous = std::move(level);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> a(argv + 1, argv + argc);
    bool ok = false;
    if (a.size() == 3 && a[0] == "flat")
        ok = makeFlat(a[1], std::stoull(a[2]));
    else if (a.size() == 3 && a[0] == "big") {
        std::mt19937_64 random(1);
        ok = makeFile(a[1], std::stoll(a[2]), random);
    } else if (a.size() == 4 && a[0] == "small")
        ok = makeSmall(a[1], std::stoull(a[2]), std::stoll(a[3]));
    else if (a.size() == 2 && a[0] == "tree")
        ok = makeTree(a[1], 20'000, 10);
    else if (a.size() == 4 && a[0] == "tree")
        ok = makeTree(a[1], std::stoi(a[2]), std::stoi(a[3]));
    else if (a.size() == 3 && a[0] == "shaped")
        ok = makeShaped(a[1], a[2]);
    else {
        std::fprintf(stderr, "usage: zarn_bench_data flat DIR COUNT | big FILE BYTES | small DIR COUNT SIZE | tree DIR "
                             "[DIRS FILES] | shaped DIR SHAPE\n");
        return 2;
    }
    return ok ? 0 : 1;
}

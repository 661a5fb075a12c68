// The data sets of bench/run.sh, the same bytes and names on every run (fixed seeds):
//
//   zarn_bench_data flat DIR COUNT        COUNT files, sparse, 0 B .. 100 MB, dates 1995 .. 2026
//   zarn_bench_data big FILE BYTES        one file of pseudo-random bytes (real blocks)
//   zarn_bench_data small DIR COUNT SIZE  COUNT files of SIZE pseudo-random bytes each
//   zarn_bench_data tree DIR              20,000 directories to depth 6, 10 small files in each
//
// Names mix upper and lower case, lengths and extensions (some none, some of one, two or four
// characters), and never start with "." (a hidden file stops a tree deletion, as it should).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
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

bool makeTree(const std::string& root)
{
    constexpr std::array<int, 6> kDirectoriesPerLevel = {5, 25, 125, 625, 3125, 16095}; // 20,000
    constexpr int kFilesPerDirectory = 10;
    if (!makeDir(root))
        return false;
    std::mt19937_64 random(200'000);
    std::vector<std::string> previous{root};
    std::uint64_t number = 0;
    for (const int count : kDirectoriesPerLevel) {
        std::vector<std::string> level;
        for (int i = 0; i < count; ++i) {
            const std::string dir =
                previous[static_cast<size_t>(i) % previous.size()] + "/" + mixCase("dir" + std::to_string(i), random);
            if (!makeDir(dir))
                return false;
            for (int f = 0; f < kFilesPerDirectory; ++f)
                if (!makeFile(dir + "/" + nameOf(number++, random), static_cast<std::int64_t>(random() % 64), random))
                    return false;
            level.push_back(dir);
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
        ok = makeTree(a[1]);
    else {
        std::fprintf(stderr,
                     "usage: zarn_bench_data flat DIR COUNT | big FILE BYTES | small DIR COUNT SIZE | tree DIR\n");
        return 2;
    }
    return ok ? 0 : 1;
}

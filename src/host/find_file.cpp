#include "host/find_file.h"

#include "host/dos_path.h"
#include "host/drives.h"
#include "host/pattern.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace host {

struct FindState {
    DIR* dir = nullptr;
    std::string pattern;
    int attrMask = 0;

    FindState() = default;
    FindState(const FindState&) = delete;
    FindState& operator=(const FindState&) = delete;
    ~FindState()
    {
        if (dir)
            ::closedir(dir);
    }
};

namespace {

constexpr int kNoMoreFiles = 18;
constexpr int kPathNotFound = 3;

std::tm localTimeOf(std::int64_t mtime)
{
    const std::time_t t = static_cast<std::time_t>(mtime);
    std::tm tm{};
    if (!::localtime_r(&t, &tm))
        tm = std::tm{};
    return tm;
}

DateRecord recordOf(const std::tm& tm)
{
    DateRecord r;
    r.year = static_cast<std::int16_t>(tm.tm_year + 1900);
    r.month = static_cast<std::int16_t>(tm.tm_mon + 1);
    r.day = static_cast<std::int16_t>(tm.tm_mday);
    r.hour = static_cast<std::int16_t>(tm.tm_hour);
    r.minute = static_cast<std::int16_t>(tm.tm_min);
    r.second = static_cast<std::int16_t>(tm.tm_sec);
    return r;
}

// DOS packs 1980..2107 with two-second steps; moments outside that range take its nearest end.
std::uint32_t packDateTime(const std::tm& tm)
{
    const int year = tm.tm_year + 1900;
    if (year < 1980)
        return (1u << 5 | 1u) << 16;
    if (year > 2107)
        return ((127u << 9) | (12u << 5) | 31u) << 16 | (23u << 11) | (59u << 5) | 29u;
    const std::uint32_t date = static_cast<std::uint32_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    const int second = tm.tm_sec > 59 ? 59 : tm.tm_sec; // a leap second
    const std::uint32_t time = static_cast<std::uint32_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (second / 2));
    return date << 16 | time;
}

// Delivers the next entry of the search that is a file within the mask and matches the pattern.
int nextMatch(FindRecord& record, DateRecord* date)
{
    FindState* state = record.state.get();
    if (!state || !state->dir)
        return kNoMoreFiles;
    const int dirFd = ::dirfd(state->dir);
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(state->dir);
        if (!e)
            break;
        if (e->d_type == DT_DIR)
            continue; // never listed, and no stat needed to know it
        const std::string_view name = e->d_name;
        if (name == "." || name == "..")
            continue;
        if (!matchesPattern(state->pattern, name))
            continue;
        struct stat st;
        if (::fstatat(dirFd, e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue; // directories, links to them, dangling links, FIFOs, sockets, devices
        std::uint8_t attributes = 0;
        if (name.front() == '.')
            attributes |= kAttrHidden;
        if ((st.st_mode & S_IWUSR) == 0)
            attributes |= kAttrReadOnly;
        if ((attributes & ~state->attrMask & (kAttrReadOnly | kAttrHidden | kAttrSystem)) != 0)
            continue;
        const std::tm tm = localTimeOf(st.st_mtime);
        record.attributes = attributes;
        record.size = st.st_size;
        record.mtime = st.st_mtime;
        record.packedDateTime = packDateTime(tm);
        record.name = dosNameFromHost(name);
        record.error = 0;
        if (date)
            *date = recordOf(tm);
        return 0;
    }
    record.error = errno; // 0 at the end of the directory, else why reading stopped
    record.state.reset();
    return kNoMoreFiles;
}

} // namespace

DateRecord dateRecordOf(std::int64_t mtime)
{
    return recordOf(localTimeOf(mtime));
}

int FindFirstFile(const Drives& drives, std::string_view spec, int attrMask, FindRecord& record,
                  DateRecord* date)
{
    record = FindRecord{};
    size_t split = spec.find_last_of("\\/");
    if (split == std::string_view::npos) {
        if (spec.size() < 2 || spec[1] != ':') {
            record.error = EINVAL;
            return kPathNotFound;
        }
        split = 1; // "C:*.*": the drive's root
    }
    const std::optional<DosPath> dir = DosPath::parse(spec.substr(0, split + 1));
    if (!dir) {
        record.error = EINVAL;
        return kPathNotFound;
    }
    const Result<std::string> hostDir = drives.toHost(*dir);
    if (!hostDir) {
        record.error = hostDir.error().code;
        return kPathNotFound;
    }
    const int fd = ::open(hostDir->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        record.error = errno;
        return kPathNotFound;
    }
    auto state = std::make_shared<FindState>();
    state->dir = ::fdopendir(fd);
    if (!state->dir) {
        record.error = errno;
        ::close(fd);
        return kPathNotFound;
    }
    state->pattern = std::string(spec.substr(split + 1));
    if (state->pattern.empty())
        state->pattern = "*.*";
    state->attrMask = attrMask;
    record.state = std::move(state);
    return nextMatch(record, date);
}

int FindNextFile(FindRecord& record, DateRecord* date)
{
    return nextMatch(record, date);
}

} // namespace host

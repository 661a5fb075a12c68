/*
 * Walks a DOS directory one file at a time, skipping entries that the pattern or the attribute
 * mask rules out. A search begins by splitting the spec into directory and pattern and opening the
 * directory; the stream then lives in a state object that the caller's record holds, and each
 * further call reads on from where the last one stopped. Candidates are sifted by name and type
 * first, and only the survivors are looked up on disk. Copies of a record share one stream, so
 * advancing one advances the others.
 */
#include "host/find_file.h"

#include "host/dos_path.h"
#include "host/drives.h"
#include "host/find_match.h"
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
    // Not copyable: two owners would close the same stream twice.
    FindState(const FindState&) = delete;
    FindState& operator=(const FindState&) = delete;
    ~FindState()
    {
        if (dir)
            ::closedir(dir);
    }
};

namespace {

// Also returned when reading fails part way; only the record's error tells that from a normal end.
constexpr int kNoMoreFiles = 18;
constexpr int kPathNotFound = 3;

std::tm localTimeOf(std::int64_t mtime)
{
    const std::time_t t = static_cast<std::time_t>(mtime);
    std::tm tm{};
    // A time that cannot be broken down becomes an all-zero tm, that is year 1900, which
    // packDateTime raises to the start of 1980.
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
    // 15 March 2024 13:45:30 gives 44<<9 | 3<<5 | 15 = 0x586F for the date and 13<<11 | 45<<5 | 15
    // = 0x6DAF for the time.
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
        // readdir returns null both at the end and on failure, and only errno tells them apart. It
        // is cleared on every round because a failed look at the previous entry may have set it.
        errno = 0;
        const dirent* e = ::readdir(state->dir);
        if (!e)
            break;
        if (!isSearchCandidate(e->d_name, e->d_type, state->pattern))
            continue;
        const std::optional<ListedFacts> facts = listedFactsOf(dirFd, e->d_name, state->attrMask);
        if (!facts)
            continue;
        const std::tm tm = localTimeOf(facts->mtime);
        record.attributes = facts->attributes;
        record.size = facts->size;
        record.mtime = facts->mtime;
        record.packedDateTime = packDateTime(tm);
        record.name = dosNameFromHost(e->d_name);
        record.error = 0;
        if (date)
            *date = recordOf(tm);
        return 0;
    }
    record.error = errno; // 0 at the end of the directory, else why reading stopped
    // Gives up this record's hold on the stream, so later calls return at the top and leave error
    // as it is. errno is saved first, since closing may change it.
    record.state.reset();
    return kNoMoreFiles;
}

} // namespace

DateRecord dateRecordOf(std::int64_t mtime)
{
    return recordOf(localTimeOf(mtime));
}

SearchDirectory openSearchDirectory(const Drives& drives, std::string_view spec, int& error)
{
    SearchDirectory search;
    // In "C:\tmp\*.*" the last separator is at 6: the directory is "C:\tmp\" and the pattern
    // "*.*".
    size_t split = spec.find_last_of("\\/");
    if (split == std::string_view::npos) {
        if (spec.size() < 2 || spec[1] != ':') {
            error = EINVAL;
            return search;
        }
        split = 1; // "C:*.*": the drive's root
    }
    const std::optional<DosPath> dir = DosPath::parse(spec.substr(0, split + 1));
    if (!dir) {
        error = EINVAL;
        return search;
    }
    const Result<std::string> hostDir = drives.toHost(*dir);
    if (!hostDir) {
        error = hostDir.error().code;
        return search;
    }
    search.fd = ::open(hostDir->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (search.fd < 0) {
        error = errno;
        return search;
    }
    // A directory that can be listed but not entered lets none of its files be looked at: the
    // listing fails as a whole rather than show no files.
    if (::faccessat(search.fd, ".", F_OK, 0) != 0) {
        error = errno;
        ::close(search.fd);
        // Callers tell failure by a negative descriptor, so the closed one must not be left here.
        search.fd = -1;
        return search;
    }
    search.pattern = std::string(spec.substr(split + 1));
    if (search.pattern.empty())
        search.pattern = "*.*";
    return search;
}

bool isSearchCandidate(std::string_view hostName, unsigned char type, std::string_view pattern)
{
    // Links and entries of unknown type pass, to be settled by listedFactsOf.
    if (type == DT_DIR)
        return false; // never listed, and no look at the file needed to know it
    if (hostName == "." || hostName == "..")
        return false;
    return matchesPattern(pattern, hostName);
}

std::optional<ListedFacts> listedFactsOf(int dirFd, const char* hostName, int attrMask)
{
    struct statx st;
    // Links are followed, so size, time and permissions are the target's, while hidden depends on
    // the link's own name.
    if (::statx(dirFd, hostName, AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME, &st) != 0 ||
        !S_ISREG(st.stx_mode))
        return std::nullopt; // directories, links to them, dangling links, FIFOs, sockets, devices
    ListedFacts facts;
    if (hostName[0] == '.')
        facts.attributes |= kAttrHidden;
    if ((st.stx_mode & S_IWUSR) == 0)
        facts.attributes |= kAttrReadOnly;
    // With mask 1 a hidden file leaves 2 & ~1 = 2 and is dropped; mask 7 lets every file through.
    if ((facts.attributes & ~attrMask & (kAttrReadOnly | kAttrHidden | kAttrSystem)) != 0)
        return std::nullopt;
    facts.size = static_cast<std::int64_t>(st.stx_size);
    facts.mtime = st.stx_mtime.tv_sec;
    return facts;
}

int findFirstFile(const Drives& drives, std::string_view spec, int attrMask, FindRecord& record,
                  DateRecord* date)
{
    record = FindRecord{};
    SearchDirectory search = openSearchDirectory(drives, spec, record.error);
    if (search.fd < 0)
        return kPathNotFound;
    auto state = std::make_shared<FindState>();
    // On success the stream owns the descriptor and closes it; on failure it is still ours to
    // close.
    state->dir = ::fdopendir(search.fd);
    if (!state->dir) {
        record.error = errno;
        ::close(search.fd);
        return kPathNotFound;
    }
    state->pattern = std::move(search.pattern);
    state->attrMask = attrMask;
    record.state = std::move(state);
    return nextMatch(record, date);
}

int findNextFile(FindRecord& record, DateRecord* date)
{
    return nextMatch(record, date);
}

} // namespace host

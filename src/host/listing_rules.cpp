/*
 * Splits a search spec into an open directory and a pattern, then filters its entries in two
 * steps. isSearchCandidate goes by name and type alone, so the statx call in listedFactsOf can be
 * kept for the entries that pass.
 */
#include "host/listing_rules.h"

#include "host/dos_path.h"
#include "host/drives.h"
#include "host/file_attributes.h"
#include "host/pattern.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {

Result<SearchDirectory> openSearchDirectory(const Drives& drives, std::string_view spec)
{
    SearchDirectory search;
    size_t split = spec.find_last_of("\\/");
    if (split == std::string_view::npos) {
        if (spec.size() < 2 || spec[1] != ':')
            return errorFromErrno(EINVAL);
        split = 1; // "C:*.*": the drive's root
    }
    // The separator or colon stays with the directory: "C:\tmp\*.c" gives "C:\tmp\" and "*.c", and
    // "C:*.c" gives "C:" and "*.c".
    const std::optional<DosPath> dir = DosPath::parse(spec.substr(0, split + 1));
    if (!dir)
        return errorFromErrno(EINVAL);
    const Result<std::string> hostDir = drives.toHost(*dir);
    if (!hostDir)
        return hostDir.error();
    search.fd = ::open(hostDir->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (search.fd < 0)
        return lastError();
    search.pattern = std::string(spec.substr(split + 1));
    if (search.pattern.empty())
        search.pattern = "*.*";
    return search;
}

bool isSearchCandidate(std::string_view hostName, unsigned char type, std::string_view pattern)
{
    // Links and entries of unknown type go on, since listedFactsOf settles what they are.
    if (type == DT_DIR)
        return false; // never listed, and no look at the file needed to know it
    if (hostName == "." || hostName == "..")
        return false;
    return matchesPattern(pattern, hostName);
}

std::optional<ListedFacts> listedFactsOf(int dirFd, const char* hostName, int attrMask)
{
    struct statx st;
    // Links are followed here, so a link to a regular file carries its target's size, time and
    // mode.
    if (::statx(dirFd, hostName, AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME, &st) != 0 ||
        !S_ISREG(st.stx_mode))
        return std::nullopt; // directories, links to them, dangling links, FIFOs, sockets, devices
    ListedFacts facts;
    if (hostName[0] == '.')
        facts.attributes |= kAttrHidden;
    if ((st.stx_mode & S_IWUSR) == 0)
        facts.attributes |= kAttrReadOnly;
    // An attribute that the file has but attrMask lacks drops it: ".profile" is left out unless
    // the mask holds kAttrHidden. A mask bit that the file lacks does not exclude it.
    if ((facts.attributes & ~attrMask & (kAttrReadOnly | kAttrHidden | kAttrSystem)) != 0)
        return std::nullopt;
    facts.size = static_cast<std::int64_t>(st.stx_size);
    facts.mtime = st.stx_mtime.tv_sec;
    return facts;
}

} // namespace host

/*
 * Reads a directory once into one string of names with offsets into it, and picks the sorted
 * subdirectories out of that reading. The overload for a DOS path opens the directory and hands
 * its descriptor to the other, which moves it into the result. subdirectoriesOf needs that
 * descriptor, since it looks links up relative to it.
 */
#include "host/directory_names.h"

#include "host/directory_reader.h"
#include "host/drives.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace host {

Result<DirectoryNames> readDirectoryNames(UniqueFd dir, const std::function<void()>& afterFullBatch)
{
    DirectoryNames read;
    struct stat st;
    if (::fstat(dir.get(), &st) != 0)
        return lastError();
    read.identity = identityOf(st);
    std::vector<char> batch;
    const Status status = readDirectory(
        dir.get(), batch,
        [&read](std::string_view name, unsigned char type) {
            // nameAt has 32 bits and nameLength 16; a name that would not fit ends the reading
            // with EOVERFLOW instead of being stored with a cut offset or length.
            if (read.names.size() + name.size() + 1 > std::numeric_limits<std::uint32_t>::max() ||
                name.size() > std::numeric_limits<std::uint16_t>::max())
                return EOVERFLOW;
            // The offset is taken before the name is appended: "ab" and then "cde" start at 0 and
            // 3, the NUL taking one place.
            read.entries.push_back(
                {static_cast<std::uint32_t>(read.names.size()), static_cast<std::uint16_t>(name.size()), type});
            read.names.append(name);
            read.names.push_back('\0');
            return 0;
        },
        afterFullBatch);
    if (!status)
        return status.error();
    read.dir = std::move(dir);
    return read;
}

Result<DirectoryNames> readDirectoryNames(const Drives& drives, const DosPath& dir, const std::function<void()>& opened)
{
    const Result<std::string> hostDir = drives.toHost(dir);
    if (!hostDir)
        return hostDir.error();
    UniqueFd fd(::open(hostDir->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return lastError();
    if (opened)
        opened();
    return readDirectoryNames(std::move(fd));
}

std::vector<std::string> subdirectoriesOf(const DirectoryNames& read)
{
    std::vector<std::string> subdirs;
    // Plain directories cost no system call. The lookup follows links, so one that leads nowhere
    // fails and is left out.
    for (const DirectoryNames::Entry& e : read.entries) {
        const char* name = read.nameOf(e);
        struct stat st;
        // A link (or an entry of a file system that does not tell types) counts by what it names.
        if (e.type == DT_DIR || ((e.type == DT_LNK || e.type == DT_UNKNOWN) &&
                                 ::fstatat(read.dir.get(), name, &st, 0) == 0 && S_ISDIR(st.st_mode)))
            subdirs.push_back(dosNameFromHost({name, e.nameLength}));
    }
    std::sort(subdirs.begin(), subdirs.end(),
              [](const std::string& a, const std::string& b) { return lessIgnoringCase(a, b); });
    return subdirs;
}

} // namespace host

#pragma once
// Which directory (or file) an entry is, whatever its path names by now: its device and inode.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace host {

struct DirIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    // A directory that could not be looked at has no identity; it is then taken as it is.
    bool known() const { return device != 0 || inode != 0; }
    bool operator==(const DirIdentity&) const = default;
};

inline DirIdentity identityOf(const struct stat& st)
{
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

struct DirIdentityHash {
    std::size_t operator()(const DirIdentity& id) const noexcept
    {
        return std::hash<std::uint64_t>()(id.inode) ^ (std::hash<std::uint64_t>()(id.device) << 1);
    }
};

} // namespace host

#pragma once
// The names a directory holds, for checks that nothing was left beside a file, and the files
// without a name this process holds there.

#include <filesystem>
#include <set>
#include <string>

namespace testing_support {

inline std::set<std::string> namesIn(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// The descriptors this process holds into dir of files without a name: copies made ahead, not
// yet named.
inline int unnamedCopiesIn(const std::string& dir)
{
    int count = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (!ec && target.starts_with(dir + "/") && target.ends_with(" (deleted)"))
            ++count;
    }
    return count;
}

} // namespace testing_support

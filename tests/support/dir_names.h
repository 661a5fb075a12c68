#pragma once
// The names a directory holds, for checks that nothing was left beside a file.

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

} // namespace testing_support

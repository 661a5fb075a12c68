#pragma once
// A temporary directory on another file system than a given one (a RAM disk), for moves that
// must copy. Removed with its contents afterwards.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

class OtherFileSystemDir {
public:
    explicit OtherFileSystemDir(const std::string& besides)
    {
        char pattern[] = "/dev/shm/zarn-test-XXXXXX";
        if (!::mkdtemp(pattern)) {
            m_whyNot = "no /dev/shm to serve as a second file system";
            return;
        }
        struct stat a {
        }, b{};
        ::stat(besides.c_str(), &a);
        ::stat(pattern, &b);
        if (a.st_dev == b.st_dev) {
            std::filesystem::remove_all(pattern);
            m_whyNot = "/dev/shm is on the same file system as the temporary directory";
            return;
        }
        m_path = pattern;
    }
    ~OtherFileSystemDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    OtherFileSystemDir(const OtherFileSystemDir&) = delete;
    OtherFileSystemDir& operator=(const OtherFileSystemDir&) = delete;

    // Empty when the machine has no other file system to offer; whyNot() then says why.
    const std::string& path() const { return m_path; }
    const std::string& whyNot() const { return m_whyNot; }

private:
    std::string m_path;
    std::string m_whyNot;
};

} // namespace testing_support

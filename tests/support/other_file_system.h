#pragma once
// Temporary directories on other file systems than the tree's: a RAM disk, for moves that must
// copy, and a FUSE mount, which makes no file without a name (O_TMPFILE) and renames nothing
// without replacing (RENAME_NOREPLACE), as network and FUSE mounts often do. Each is removed with
// its contents afterwards.

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

class ScratchDir {
public:
    ~ScratchDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Empty when the machine has no such file system to offer; whyNot() then says why.
    const std::string& path() const { return m_path; }
    const std::string& whyNot() const { return m_whyNot; }

protected:
    ScratchDir() = default;

    std::string m_path;
    std::string m_whyNot;
};

class OtherFileSystemDir : public ScratchDir {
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
};

// scripts/ctest-unprivileged.sh mounts the FUSE file system (bindfs) and names it in
// ZARN_TEST_FUSE_DIR.
class FuseDir : public ScratchDir {
public:
    FuseDir()
    {
        const char* mount = std::getenv("ZARN_TEST_FUSE_DIR");
        if (!mount || !*mount) {
            m_whyNot = "ZARN_TEST_FUSE_DIR names no FUSE mount (scripts/ctest-unprivileged.sh makes one with bindfs)";
            return;
        }
        std::string pattern = std::string(mount) + "/test-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            m_whyNot = "cannot make a directory in " + std::string(mount);
            return;
        }
        m_path = pattern;
    }
};

} // namespace testing_support

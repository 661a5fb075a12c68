#pragma once
// A fresh directory on a FUSE file system, which makes no file without a name (O_TMPFILE) and
// renames nothing without replacing (RENAME_NOREPLACE), as network and FUSE mounts often do.
// scripts/ctest-unprivileged.sh mounts one (bindfs) and names it in ZARN_TEST_FUSE_DIR.
// Removed with its contents afterwards.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

class FuseDir {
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
    ~FuseDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    FuseDir(const FuseDir&) = delete;
    FuseDir& operator=(const FuseDir&) = delete;

    // Empty when there is no FUSE mount; whyNot() then says why.
    const std::string& path() const { return m_path; }
    const std::string& whyNot() const { return m_whyNot; }

private:
    std::string m_path;
    std::string m_whyNot;
};

} // namespace testing_support

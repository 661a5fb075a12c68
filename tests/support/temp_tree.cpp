/*
 * Gives a test its own directory under the system's temporary path, fills and inspects it by
 * relative names, and deletes it when the object goes. The constructor fixes the root in m_path,
 * and the file helpers turn names into host paths through at(). The function for win.ini stands
 * apart: it takes a full directory path, which need not lie in a tree.
 */
#include "support/temp_tree.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <stdlib.h>

namespace fs = std::filesystem;

namespace testing_support {

TempTree::TempTree()
{
    std::string pattern = (fs::temp_directory_path() / "zarn-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer; pattern
    // then holds the real name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempTree::~TempTree()
{
    std::error_code ec;
    // Restore permissions that a test took away so that the tree can be removed.
    for (auto it = fs::recursive_directory_iterator(m_path, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Setting permissions follows links, so a symlink is skipped lest its target, perhaps
        // outside the tree, be changed.
        if (!it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

std::string TempTree::at(const std::string& relative) const
{
    return relative.empty() ? m_path : m_path + "/" + relative;
}

std::string TempTree::createFile(const std::string& relative, const std::string& contents)
{
    const fs::path p = at(relative);
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the contents are written out
    // before the path is returned.
    std::ofstream(p, std::ios::binary) << contents;
    return p.string();
}

std::string TempTree::createDir(const std::string& relative)
{
    fs::create_directories(at(relative));
    return at(relative);
}

std::string TempTree::read(const std::string& relative) const
{
    // A file that cannot be opened reads as an empty string; use exists() to tell the two apart.
    std::ifstream in(at(relative), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempTree::exists(const std::string& relative) const
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling symlink counts as existing.
    return fs::exists(fs::symlink_status(at(relative), ec));
}

void writeDriveMap(const std::string& windowsDir, const std::string& entries)
{
    std::ofstream(windowsDir + "/win.ini", std::ios::binary) << "[Drives]\r\n" << entries;
}

} // namespace testing_support

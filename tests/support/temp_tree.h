#pragma once
// A temporary directory that serves as the Windows directory and as the roots of test drives.

#include <string>

namespace testing_support {

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& path() const { return m_path; }
    // Host path of a relative name below the tree.
    std::string at(const std::string& relative) const;
    // Creates a file (and its parent directories) with the given contents; returns its host path.
    std::string createFile(const std::string& relative, const std::string& contents = {});
    std::string createDir(const std::string& relative);
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::string m_path;
};

// Writes win.ini in windowsDir mapping drive letters to host directories, e.g. {{'C', "/tmp/x"}}.
void writeDriveMap(const std::string& windowsDir, const std::string& entries /* "C=/x\nD=/y\n" */);

} // namespace testing_support

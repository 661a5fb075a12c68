#pragma once
// File services on DOS paths: what the windows need to list, inspect and change files.

#include "host/dos_path.h"
#include "host/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class Drives;
class ListedDir;

enum class FileKind { Regular, Directory, Other /* FIFO, socket, device */ };

struct FileInfo {
    FileKind kind = FileKind::Regular;
    std::int64_t size = 0;
    std::int64_t mtime = 0;
    bool executable = false; // a program file: executable and a native binary or "#!" script
};

// Follows a final link, as opening the file would.
Result<FileInfo> fileInfo(const Drives& drives, const DosPath& path);
// The same for name in the open directory dirFd.
Result<FileInfo> fileInfoAt(int dirFd, const std::string& name);

// Subdirectories (and links to directories) of dir, sorted without regard to case.
Result<std::vector<std::string>> listSubdirectories(const Drives& drives, const DosPath& dir);
// Files of dir matching pattern, sorted without regard to case; hidden files only when asked.
Result<std::vector<std::string>> listFiles(const Drives& drives, const DosPath& dir, std::string_view pattern,
                                           bool includeHidden);

// Fails when the new name exists already. fromDir, when given, is from's directory held open:
// from's name is reached in it, exactly as given.
Status renamePath(const Drives& drives, const DosPath& from, const DosPath& to, const ListedDir* fromDir = nullptr);
Status makeDirectory(const Drives& drives, const DosPath& path);

// The settings-file existence test, on a host path.
bool hostFileExists(const std::string& hostPath);

// A directory named on the command line, as the host names it: taken from the working
// directory, with links, "." and ".." resolved.
Result<std::string> realDirectory(const std::string& given);

// A directory or a file named from outside: the directory it is or lies in, resolved as above,
// and for a file its name there (a link to a file keeps its own name).
struct RealItem {
    std::string directory;
    std::string file; // empty for a directory
};
Result<RealItem> realItem(const std::string& given);

} // namespace host

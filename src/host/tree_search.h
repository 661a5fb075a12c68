#pragma once
// Searching a directory and everything below it for files whose names match a pattern.
//
// Order: the subdirectories of a directory are searched from the last (in order without regard
// to case) to the first, each completely, and a directory's own matching files (in the same
// order) are reported after everything below it, so the start directory's files come last.
// The directories are read by several threads at once; the visitor is called on the calling
// thread alone, in that order whichever thread read which directory.
//
// The walk never follows a link to a directory, passes over directories it cannot read and
// the system's virtual file systems (proc, sys, dev and their kind), and never fails part-way:
// only a start directory that cannot be opened is an error. It holds a few descriptors a thread
// whatever the depth, and reads with one thread alone when the process has few to spare; a
// directory it could still not open for want of them is passed over too, but then the visitor
// hears that the search is incomplete. Hidden files and directories are searched too. Files are
// regular files and links to regular files.

#include "host/dir_identity.h"
#include "host/dos_path.h"
#include "host/result.h"

#include <functional>
#include <string_view>

namespace host {

class Drives;

struct TreeSearchVisitor {
    // Called on entering each directory that is searched, with its DOS path, before its
    // entries are reported. Returning false stops the search there.
    std::function<bool(std::string_view dosDirectory)> enterDirectory;
    // Called for each matching file with its full DOS path ("C:\A.TXT" in a root, "C:\D\A.TXT"
    // below) and the identity of the directory it was found in. Returning false stops the search
    // there.
    std::function<bool(std::string_view dosPath, const DirIdentity& folder)> foundFile;
    // Called once, with the host's error, when part of the tree was not searched for want of
    // descriptors or because a directory was moved away while it was searched.
    std::function<void(const Error& error)> incomplete;
    // Called whenever kTreeSearchPatienceMs milliseconds have passed without a call of enterDirectory or of
    // this (a large directory or a slow disk keeps the walk busy), so that a window can let its
    // input through. Returning false stops the search there. May be left empty.
    std::function<bool()> waiting;
};

inline constexpr int kTreeSearchPatienceMs = 20;

enum class TreeSearchEnd { Completed, Stopped };

// threads: how many read directories; 0 leaves it to the machine and the descriptors free.
Result<TreeSearchEnd> searchTree(const Drives& drives, const DosPath& start, std::string_view pattern,
                                 const TreeSearchVisitor& visitor, unsigned threads = 0);

} // namespace host

#pragma once
// The hidden names a copy's replacement holds for a moment beside its destination
// (".zarn-copy-" and six letters). Whoever holds one keeps it locked, so a name that nobody
// holds is what a killed run left behind, and the next copy into the directory removes it.

#include "host/result.h"

#include <string>
#include <string_view>

namespace host {

bool isCopyTemporaryName(std::string_view name);

// Locks the open file fd for as long as it stays open, as the mark of a temporary in use. Where
// the file system has no locks, nobody can take one to find a temporary stale either.
void holdCopyTemporary(int fd);

// Gives the open file fd, made without a name, the name path (through its /proc link); false
// with errno set when it cannot.
bool linkUnnamed(int fd, const std::string& path);

// Gives the open, held file fd a fresh temporary name in directory; returns that path.
Result<std::string> nameCopyTemporary(int fd, const std::string& directory);

// A new, held, named temporary in directory, for file systems that cannot make one unnamed;
// returns its descriptor and puts its path in path.
Result<int> createCopyTemporary(const std::string& directory, std::string& path);

// Removes the temporary called name in the open directory dirFd unless someone holds it;
// true when it was removed.
bool removeIfStale(int dirFd, const char* name);

} // namespace host

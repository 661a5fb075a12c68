#pragma once
// The temporaries a write keeps beside the file it makes or replaces, for a moment. Whoever
// writes one holds it locked, so one that nobody holds is what a killed writer left behind, and
// goes.

#include <functional>
#include <string>
#include <string_view>

namespace host {

// Locks the open file fd for as long as it stays open, as the mark of a temporary in use. Where
// the file system has no locks, nobody can take one to find a temporary stale either.
void holdTemporary(int fd);

// Removes the temporary called name in the open directory dirFd unless someone holds it;
// true when it was removed.
bool removeIfStale(int dirFd, const char* name);

// Removes every stale temporary in directory, those whose names isTemporary accepts.
void removeStaleTemporaries(const std::string& directory, const std::function<bool(std::string_view)>& isTemporary);

} // namespace host

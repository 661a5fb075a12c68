#pragma once
// A directory's entries read in large batches: a few thousand per system call where readdir
// takes a few hundred, which is what a directory of a million files costs most.

#include <functional>
#include <string_view>

namespace host {

// Calls entry(name, d_type) for every entry but "." and ".." (name.data() is ended by a NUL,
// so it may be passed to the system as it is); an entry that returns an errno
// ends the reading with it. afterFullBatch, when given, runs after each batch that came near
// to filling the buffer (more entries follow). Returns 0 at the end, else the errno.
int readDirectory(int dirFd, const std::function<int(std::string_view name, unsigned char type)>& entry,
                  const std::function<void()>& afterFullBatch = {});

} // namespace host

#pragma once
// A directory's entries read in large batches: a few thousand per system call where readdir
// takes a few hundred, which is what a directory of a million files costs most.

#include "host/result.h"

#include <functional>
#include <string_view>
#include <vector>

namespace host {

// Called with every entry but "." and ".." and its d_type (DT_UNKNOWN where the file system does
// not tell); name.data() is ended by a NUL, so it may be passed to the system as it is. A
// non-zero errno ends the reading with it.
using DirectoryEntryVisit = std::function<int(std::string_view name, unsigned char type)>;

// Reads the open directory dirFd from where it stands to its end. batch holds the names the
// system hands over; it is sized on first use and may be reused from call to call.
// afterFullBatch, when given, runs after each batch that came near to filling it (more entries
// follow).
Status readDirectory(int dirFd, std::vector<char>& batch, const DirectoryEntryVisit& entry,
                     const std::function<void()>& afterFullBatch = {});

} // namespace host

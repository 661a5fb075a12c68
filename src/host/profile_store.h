#pragma once
// Profile files as stored on disk. A read never blocks and takes only a regular file of a
// settings file's size; what was read is kept, so one start reads each file once, while a change
// made by another program (a new file, new contents, a new time stamp) is read again. A write
// replaces the file atomically and the kept copy with it.

#include "host/profile.h"
#include "host/result.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host {

// A settings file holds a few kilobytes; one far larger is a device or a runaway file.
inline constexpr std::int64_t kProfileSizeLimit = 8 * 1024 * 1024;

// The parsed file; the error of a missing one has code ENOENT.
Result<std::shared_ptr<const ProfileDocument>> loadProfile(const std::string& hostFile);

// Replaces the file (where it really lives, when reached through a link) by the document.
Status storeProfile(const std::string& hostFile, const ProfileDocument& document);

// Whether the program can use the file as a profile: a missing one is fine (it reads as empty);
// otherwise the error says what is wrong with it ("Not a regular file").
Status checkProfileFile(const std::string& hostFile);

// Removes the temporary files that a killed write left beside a profile file.
void removeStaleProfileTemporaries(const std::string& hostFile);

} // namespace host

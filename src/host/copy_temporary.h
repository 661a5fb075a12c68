#pragma once
// The hidden names a copy's replacement holds for a moment beside its destination
// (".zarn-copy-" and six letters), held as stale_temporary.h tells: the next copy into the
// directory removes what a killed run left behind.

#include "host/result.h"

#include <string>
#include <string_view>

namespace host {

bool isCopyTemporaryName(std::string_view name);

// Gives the open file fd, made without a name, the name path (through its /proc link); false
// with errno set when it cannot.
bool linkUnnamed(int fd, const std::string& path);

// Gives the open, held file fd a fresh temporary name in directory; returns that path.
Result<std::string> nameCopyTemporary(int fd, const std::string& directory);

// A new, held, named temporary in directory, for file systems that cannot make one unnamed;
// returns its descriptor and puts its path in path.
Result<int> createCopyTemporary(const std::string& directory, std::string& path);

} // namespace host

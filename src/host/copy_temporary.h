#pragma once
// The hidden names a copy's replacement holds for a moment beside its destination
// (".zarn-copy-" and six letters), held as stale_temporary.h tells: the next copy into the
// directory removes what a killed run left behind.

#include "host/result.h"

#include <string>
#include <string_view>

namespace host {

bool isCopyTemporaryName(std::string_view name);

// Gives the open file fd, made without a name, the name name in the open directory dirFd; false
// with errno set when it cannot. The file is reached through its /proc link: naming it by its
// descriptor alone takes a privilege a user does not have.
bool linkUnnamed(int fd, int dirFd, const char* name);

// Gives the open, held file fd a fresh temporary name in the open directory dirFd; returns that
// name.
Result<std::string> nameCopyTemporary(int fd, int dirFd);

// A new, held, named temporary in the open directory dirFd, for file systems that cannot make one
// unnamed; returns its descriptor and puts its name in name.
Result<int> createCopyTemporary(int dirFd, std::string& name);

} // namespace host

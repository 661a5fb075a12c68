#pragma once
// A rename within or between held directories that never replaces what holds the new name.

namespace host {

// Renames from (in fromFd) to to (in toFd): 0, or the errno of the failure; EEXIST when the name
// is taken. File systems that cannot refuse by themselves are looked at first.
int renameNoReplace(int fromFd, const char* from, int toFd, const char* to);

} // namespace host

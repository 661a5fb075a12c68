#pragma once
// Writing a whole buffer to a descriptor, through short writes and interruptions.

#include "host/result.h"

#include <string_view>

namespace host {

// The host's error of the write that failed, if one did.
Status writeAll(int fd, std::string_view bytes);

} // namespace host

#pragma once
// What File Filter accepts: a pattern for the names of the listed directory's files. A pattern
// with a directory or drive part would list another directory's files under this directory's
// paths, so every command on them would reach a different file.

#include <optional>
#include <string>
#include <string_view>

namespace panel {

// The message that refuses pattern, or nothing when it names files only (it holds none of
// "\", "/" and ":").
std::optional<std::string> fileFilterRefusal(std::string_view pattern);

} // namespace panel

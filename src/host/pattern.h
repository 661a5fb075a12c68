#pragma once
// File-name patterns as DOS matched them, on long names: "*" any run of characters (none
// included), "?" exactly one character, no regard to case; "*" and "*.*" match every name,
// "*." the names without an extension; trailing blanks of the pattern's extension part do not
// count ("*.c  " matches like "*.c").

#include <string_view>

namespace host {

bool matchesPattern(std::string_view pattern, std::string_view name);

} // namespace host

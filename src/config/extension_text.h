#pragma once
// What an extension box of the configuration window holds.

#include <string>
#include <string_view>

namespace config {

inline constexpr size_t kExtensionBoxLength = 3;

// Keeps what a DOS extension may hold: the printable ASCII characters of typed except blanks,
// "." and "!", in order, and at most three of them. A blank or a "!" would break the stored
// colour line (a leading blank or a "!" ends the table when it is read back), and a multi-byte
// character cannot be cut or lower-cased byte by byte.
std::string sanitizeExtension(std::string_view typed);

} // namespace config

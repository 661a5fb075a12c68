#pragma once
// What an extension box of the configuration window holds.

#include <string>
#include <string_view>

namespace config {

inline constexpr size_t kExtensionBoxLength = 3;

// Keeps the ASCII letters and digits of typed, in order, and at most three of them. Blanks and
// punctuation would break the stored colour line (a leading blank or a "!" ends the table when
// it is read back), and a multi-byte character cannot be cut or lower-cased byte by byte.
std::string sanitizeExtension(std::string_view typed);

} // namespace config

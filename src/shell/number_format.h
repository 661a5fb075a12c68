#pragma once
// The classic number patterns "###,###,###" and "###,###,###,###": digits grouped by threes
// with the locale's separator, every digit shown however many there are, and 0 as an empty text.

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

std::string formatThousands(std::uint64_t value, std::string_view separator);

} // namespace shell

#pragma once
// Text helpers for values that travel in fixed-size fields and buffers.

#include <string>
#include <string_view>

namespace shell {

// The part of text before its first NUL.
std::string cutAtNul(std::string_view text);
// text filled with blanks, or cut, to exactly width characters.
std::string fixedField(std::string_view text, size_t width);
// text without blanks at both ends.
std::string trimBlanks(std::string_view text);
// Reads a number prefix as the classic numeric conversion did: leading blanks skipped, digits up
// to the first other character, nothing gives 0.
long long numberPrefix(std::string_view text);
// Decimal text with one leading blank for a value of 0 or more, "-" for a negative one.
std::string decimalWithSign(long long value);

} // namespace shell

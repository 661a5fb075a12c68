#pragma once
// The classic number patterns "###,###,###" and "###,###,###,###": digits grouped by threes
// with the locale's separator, every digit shown however many there are, and 0 as an empty text.

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

std::string formatThousands(std::uint64_t value, std::string_view separator);

// A total of file sizes that cannot wrap round: each size is below 2^63, so the high word counts
// the carries. A negative size (unknown) counts as nothing. Shown, it stops at the largest
// 64-bit value.
class ByteTotal {
public:
    void add(std::int64_t size);
    void remove(std::int64_t size);
    std::uint64_t shown() const;

private:
    std::uint64_t m_low = 0;
    std::uint64_t m_high = 0;
};

} // namespace shell

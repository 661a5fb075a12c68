/*
 * Groups digits for display and keeps a running byte total in two 64-bit words, low and high.
 */
#include "shell/number_format.h"

namespace shell {

std::string formatThousands(std::uint64_t value, std::string_view separator)
{
    if (value == 0)
        return {};
    const std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (size_t i = 0; i < digits.size(); ++i) {
        // Separates wherever a multiple of three digits remains: 1234567 breaks with 6 and 3 left,
        // giving 1,234,567 for a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

void ByteTotal::add(std::int64_t size)
{
    if (size <= 0)
        return;
    const std::uint64_t before = m_low;
    m_low += static_cast<std::uint64_t>(size);
    // An unsigned sum smaller than before has wrapped, so it carries; remove() borrows the same
    // way and must only take sizes added earlier.
    if (m_low < before)
        ++m_high;
}

void ByteTotal::remove(std::int64_t size)
{
    if (size <= 0)
        return;
    const std::uint64_t before = m_low;
    m_low -= static_cast<std::uint64_t>(size);
    if (m_low > before)
        --m_high;
}

std::uint64_t ByteTotal::shown() const
{
    return m_high != 0 ? UINT64_MAX : m_low;
}

} // namespace shell

#pragma once
// Splits one fuzzer input into the pieces a target needs, so that a single byte string can
// drive several arguments.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzing {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_rest(reinterpret_cast<const char*>(data), size) {}

    // The bytes up to the next NUL (or the end); the NUL is used up.
    std::string_view piece()
    {
        const std::size_t nul = m_rest.find('\0');
        const std::string_view out = m_rest.substr(0, nul);
        m_rest.remove_prefix(nul == std::string_view::npos ? m_rest.size() : nul + 1);
        return out;
    }
    std::string_view rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

} // namespace fuzzing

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
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

} // namespace shell

/*
 * Cuts, pads and reads text that passes through fixed-size fields, holding no state. The settings
 * loader chains these helpers: a colour name is trimmed, cut at its NUL, then padded to its field.
 */
#include "shell/fixed_text.h"

#include <cctype>

namespace shell {

std::string cutAtNul(std::string_view text)
{
    return std::string(text.substr(0, text.find('\0')));
}

std::string fixedField(std::string_view text, size_t width)
{
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string trimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

long long numberPrefix(std::string_view text)
{
    // Skips tabs as well as blanks, then takes one sign at most.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Stops before the value can overflow: at most 100000000000000 is still multiplied by ten,
        // so the result never passes 1000000000000009 and further digits are dropped.
        if (value > 100000000000000LL)
            break;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::string decimalWithSign(long long value)
{
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

} // namespace shell

#include "config/extension_text.h"

namespace config {

namespace {

bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::string sanitizeExtension(std::string_view typed)
{
    std::string out;
    for (const char c : typed) {
        if (out.size() == kExtensionBoxLength)
            break;
        if (isAsciiLetterOrDigit(c))
            out += c;
    }
    return out;
}

} // namespace config

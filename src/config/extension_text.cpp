/*
 * Filters the typed characters one by one and counts only the kept ones toward the limit, so
 * "a.b!cde" gives "abc".
 */
#include "config/extension_text.h"

namespace config {

namespace {

bool isExtensionChar(char c)
{
    // Bytes above 127 fail one of the two range tests whether char is signed or not.
    return c > ' ' && c <= '~' && c != '.' && c != '!';
}

} // namespace

std::string sanitizeExtension(std::string_view typed)
{
    std::string out;
    for (const char c : typed) {
        if (out.size() == kExtensionBoxLength)
            break;
        if (isExtensionChar(c))
            out += c;
    }
    return out;
}

} // namespace config

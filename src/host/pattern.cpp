#include "host/pattern.h"

#include "host/dos_path.h"

namespace host {

namespace {

// "*" any run, "?" one character, without regard to case. Greedy with one back-up point: the
// last "*" seen, which is enough for patterns of this kind and never allocates.
bool glob(std::string_view pattern, std::string_view name)
{
    size_t p = 0;
    size_t n = 0;
    size_t starP = std::string_view::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// A name's extension follows its last "."; a name whose only "." is its first character, or
// that ends in ".", has none.
bool hasExtension(std::string_view name)
{
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
}

} // namespace

bool matchesPattern(std::string_view pattern, std::string_view name)
{
    // Blanks that pad the extension part of the pattern are not part of it.
    if (const size_t dot = pattern.rfind('.'); dot != std::string_view::npos) {
        while (pattern.size() > dot + 1 && pattern.back() == ' ')
            pattern.remove_suffix(1);
    }
    if (pattern == "*" || pattern == "*.*")
        return true;
    if (pattern.size() > 1 && pattern.back() == '.') {
        // "name." asks for names without an extension.
        if (hasExtension(name))
            return false;
        std::string_view bare = name;
        if (bare.size() > 1 && bare.back() == '.')
            bare.remove_suffix(1);
        return glob(pattern.substr(0, pattern.size() - 1), bare) || glob(pattern, name);
    }
    if (glob(pattern, name))
        return true;
    // "x.*" also takes "x" itself: the empty extension matches ".*".
    if (pattern.size() > 2 && pattern.substr(pattern.size() - 2) == ".*" && !hasExtension(name))
        return glob(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

} // namespace host

// The pattern matcher against a slow matcher written from the rules alone: "*" any run of
// characters, "?" one, no regard to case; "*" and "*.*" every name; a pattern ending in "." the
// names without an extension; "x.*" also "x"; blanks after the pattern's last "." do not count.

#include "fuzz_input.h"
#include "host/pattern.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

char fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every way of matching, by table: matched[i][j] is pattern[0..i) against name[0..j).
bool slowGlob(std::string_view pattern, std::string_view name)
{
    std::vector<std::vector<bool>> matched(pattern.size() + 1, std::vector<bool>(name.size() + 1, false));
    matched[0][0] = true;
    for (size_t i = 1; i <= pattern.size(); ++i) {
        const char p = pattern[i - 1];
        for (size_t j = 0; j <= name.size(); ++j) {
            if (p == '*')
                matched[i][j] = matched[i - 1][j] || (j > 0 && matched[i][j - 1]);
            else if (j > 0)
                matched[i][j] = matched[i - 1][j - 1] && (p == '?' || fold(p) == fold(name[j - 1]));
        }
    }
    return matched[pattern.size()][name.size()];
}

bool hasExtension(std::string_view name)
{
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
}

bool slowMatch(std::string pattern, std::string_view name)
{
    if (const size_t dot = pattern.rfind('.'); dot != std::string::npos)
        while (pattern.size() > dot + 1 && pattern.back() == ' ')
            pattern.pop_back();
    if (pattern == "*" || pattern == "*.*")
        return true;
    if (pattern.size() > 1 && pattern.back() == '.') {
        if (hasExtension(name))
            return false;
        const std::string_view stem = std::string_view(pattern).substr(0, pattern.size() - 1);
        const bool trailingDot = name.size() > 1 && name.back() == '.';
        return slowGlob(stem, trailingDot ? name.substr(0, name.size() - 1) : name) || slowGlob(pattern, name);
    }
    if (slowGlob(pattern, name))
        return true;
    if (pattern.size() > 2 && pattern.ends_with(".*") && !hasExtension(name))
        return slowGlob(std::string_view(pattern).substr(0, pattern.size() - 2), name);
    return false;
}

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::Input input(data, size);
    const std::string_view pattern = input.piece();
    const std::string_view name = input.rest();
    if (pattern.size() > 200 || name.size() > 200)
        return 0; // the slow matcher's table grows with the product of both

    const bool fast = host::matchesPattern(pattern, name);
    if (fast != slowMatch(std::string(pattern), name))
        std::abort();
    // No regard to case on either side.
    if (host::matchesPattern(upper(pattern), name) != fast || host::matchesPattern(pattern, upper(name)) != fast)
        std::abort();
    // Every name matches "*" and itself.
    if (!host::matchesPattern("*", name) || !host::matchesPattern("*.*", name))
        std::abort();
    if (name.find_first_of("*?") == std::string_view::npos && !name.empty() && name.back() != '.' &&
        name.back() != ' ' && !host::matchesPattern(name, name))
        std::abort();
    return 0;
}

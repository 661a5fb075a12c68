// DOS paths of any bytes: a parsed path never holds "." or ".." or an empty component, its text
// parses back to the same path, and on a mapped drive it never leads outside the drive's root.

#include "host/dos_path.h"
#include "host/drives.h"
#include "scratch_directory.h"

#include <cstdlib>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const host::Drives& drives()
{
    static const host::Drives mapped = [] {
        host::DriveRoots roots;
        roots[2] = fuzzing::scratchDirectory({});
        return host::Drives(roots);
    }();
    return mapped;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<host::DosPath> path = host::DosPath::parse(text);
    check(path.has_value() == (text.size() >= 2 && text[1] == ':' && isLetter(text[0])));
    if (!path)
        return 0;

    check(path->drive() >= 'A' && path->drive() <= 'Z');
    for (const std::string& c : path->components()) {
        check(!c.empty() && c != "." && c != "..");
        check(c.find_first_of("\\/") == std::string::npos);
    }
    const std::string shown = path->text();
    check(shown.size() >= 3 && shown[0] == path->drive() && shown[1] == ':' && shown[2] == '\\');
    const std::optional<host::DosPath> again = host::DosPath::parse(shown);
    check(again && *again == *path);
    check(path->isRoot() || path->parent().components().size() + 1 == path->components().size());

    // Only C is mapped, to an empty directory: nothing is resolved, so the host path is the root
    // and the components as given, and it leads back to the same DOS path.
    const host::Result<std::string> hostPath = drives().toHost(*path);
    if (path->drive() != 'C') {
        check(!hostPath.ok());
        return 0;
    }
    if (!hostPath)
        return 0;
    const std::string& root = drives().rootOf('C');
    check(hostPath->rfind(root, 0) == 0);
    check(hostPath->find("/../") == std::string::npos && !hostPath->ends_with("/.."));
    const std::optional<host::DosPath> back = drives().fromHost(*hostPath);
    check(back && *back == *path);
    return 0;
}

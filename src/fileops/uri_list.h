#pragma once
// The `text/uri-list` that other programs hand over in a drag (RFC 2483), read as bytes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fileops {

// The URIs of a list, in order: one a line, the lines ended by CRLF (a bare LF is taken too) and
// trimmed of blanks; a line that starts with '#' is a comment, and an empty line holds nothing.
std::vector<std::string> uriListItems(std::string_view list);

// The bytes that a percent-encoded URI path stands for; nothing when an escape inside a component
// stands for "/" or NUL, which would make the path name another file than the one given.
std::optional<std::string> decodedUriPath(std::string_view encodedPath);

} // namespace fileops

#pragma once
// URIs that stand for local files: file:// URIs of this computer, as desktops hand them over in
// a drag, on the command line and over the session bus.

#include <string>
#include <string_view>

namespace ui {

struct FileUri {
    enum class Problem {
        None,
        NotAFile, // another scheme (https:, smb:, ...)
        OtherComputer, // a file:// URI naming another machine
        InvalidName, // an escape that would put a separator or a NUL into a name
    };
    Problem problem = Problem::None;
    std::string hostPath; // the path it names, when there is no problem
    std::string scheme; // as given, for the refusal of another scheme
};

// Whether text is a URI ("scheme://...", or any "file:" one) rather than a path.
bool looksLikeUri(std::string_view text);
// The host path a URI names; its authority must be empty, "localhost" or this computer's name.
FileUri readFileUri(std::string_view uri);

} // namespace ui

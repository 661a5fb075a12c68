#pragma once
// A selected file as the file operations take it, and the selection they work through.

#include "host/dir_identity.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

namespace shell {

// Made only with the directory the file was listed or found in, whoever makes it.
struct SelectedFile {
    SelectedFile(std::string path, std::int64_t size, std::string item, host::DirIdentity dir)
        : path(std::move(path)), size(size), item(std::move(item)), dir(dir)
    {}

    std::string path; // full DOS path; the selection knows files by it
    std::int64_t size = 0;
    std::string item; // the text of this file's line in the selection list
    host::DirIdentity dir; // the directory the file was listed in; operations reach it only there
};

// In the order of the selection list. A run takes its files off the front one by one, which a
// deque does without moving the rest.
using SelectedFiles = std::deque<SelectedFile>;

} // namespace shell

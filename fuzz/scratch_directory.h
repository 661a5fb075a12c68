#pragma once
// A private temporary directory for one fuzzer process, removed with the files named when the
// process ends normally.

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace fuzzing {

inline std::string scratchDirectory(std::vector<std::string> files)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/zarn-fuzz-XXXXXX";
    if (!::mkdtemp(path.data()))
        std::abort();
    static std::string s_path;
    static std::vector<std::string> s_files;
    s_path = path;
    s_files = std::move(files);
    std::atexit([] {
        for (const std::string& f : s_files)
            ::unlink((s_path + "/" + f).c_str());
        ::rmdir(s_path.c_str());
    });
    return path;
}

} // namespace fuzzing

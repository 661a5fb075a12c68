// The floor of a move that checks what Zarn checks: per file only the system calls its move
// makes, in the same order, with nothing around them (bench/run.sh times it beside mv).
//
//   zarn_move_floor FILE... DIR
//
// The destination name looked up, the destination directory's time (for names of another
// case), the listed source looked up as listed and for its kind, the rename that replaces
// nothing, and the directory's time once more.

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: zarn_move_floor FILE... DIR\n");
        return 2;
    }
    const std::string dir = argv[argc - 1];
    int failed = 0;
    for (int i = 1; i < argc - 1; ++i) {
        const std::string source = argv[i];
        const std::string target = dir + "/" + source.substr(source.rfind('/') + 1);
        struct stat st;
        (void)::lstat(target.c_str(), &st);
        (void)::stat(dir.c_str(), &st);
        (void)::lstat(source.c_str(), &st);
        (void)::lstat(source.c_str(), &st);
        if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
            ++failed;
        (void)::stat(dir.c_str(), &st);
    }
    return failed == 0 ? 0 : 1;
}

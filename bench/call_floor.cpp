// The floor of a copy or move that checks what Zarn checks: per file only the system calls that
// Zarn's own copy or move makes, in the same order, with nothing around them (bench/run.sh times
// them beside cp -rp and mv).
//
//   zarn_call_floor copy FILE... DIR
//   zarn_call_floor move FILE... DIR
//
// A copy first looks up the destination name and the destination directory's time (for names of
// another case); a move leaves the name to its rename and looks at the time alone, through the
// directory held open for the run. Both then look at the listed source (which tells its kind) by
// its name in its directory, held open for the run, and end with the destination directory's
// time once more. Between them a move renames from that directory, replacing nothing; a copy of a
// small file to a free name
// looks at the source again through the directory's descriptor, opens it without blocking,
// checks it and sets it to block again, writes the copy to a file without a name, gives it the
// source's mode and time, and only then links it under its name. Zarn makes a copy's calls from
// the second look on, for the files after the one in hand, on other threads; here they are made
// one after another.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool copyBetweenLookups(const std::string& source, const std::string& dir, const std::string& target)
{
    struct stat entry;
    if (::lstat(source.c_str(), &entry) != 0)
        return false;
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (in < 0)
        return false;
    struct stat opened;
    (void)::fstat(in, &opened);
    ::fcntl(in, F_SETFL, 0);
    const int out = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    bool copied = out >= 0;
    for (off_t at = 0; copied;) {
        off_t from = at;
        off_t to = at;
        const ssize_t n = ::copy_file_range(in, &from, out, &to, size_t{8} << 20, 0);
        copied = n >= 0;
        if (n <= 0)
            break;
        at += n;
    }
    const struct timespec times[2] = {{0, UTIME_OMIT}, opened.st_mtim};
    const std::string self = "/proc/self/fd/" + std::to_string(out);
    copied = copied && ::fchmod(out, opened.st_mode & 0777) == 0 && ::futimens(out, times) == 0 &&
             ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
    if (out >= 0)
        ::close(out);
    ::close(in);
    return copied;
}

bool moveBetweenLookups(int sourceDir, const std::string& name, const std::string& target)
{
    return ::renameat2(sourceDir, name.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool copy = argc >= 4 && std::strcmp(argv[1], "copy") == 0;
    if (argc < 4 || (!copy && std::strcmp(argv[1], "move") != 0)) {
        std::fprintf(stderr, "usage: zarn_call_floor copy|move FILE... DIR\n");
        return 2;
    }
    const std::string dir = argv[argc - 1];
    const int destinationFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int failed = 0;
    std::string heldDir;
    int heldFd = -1;
    for (int i = 2; i < argc - 1; ++i) {
        const std::string given = argv[i];
        const std::size_t slash = given.rfind('/');
        const std::string name = given.substr(slash + 1);
        const std::string target = dir + "/" + name;
        struct stat st;
        if (copy) {
            (void)::lstat(target.c_str(), &st);
            (void)::stat(dir.c_str(), &st);
        } else {
            (void)::fstat(destinationFd, &st);
        }
        if (const std::string sourceDir = given.substr(0, slash); heldFd < 0 || sourceDir != heldDir) {
            if (heldFd >= 0)
                ::close(heldFd);
            (void)::lstat(sourceDir.c_str(), &st);
            heldFd = ::open(sourceDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            (void)::fstat(heldFd, &st);
            heldDir = sourceDir;
        }
        (void)::fstatat(heldFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
        const std::string source = "/proc/self/fd/" + std::to_string(heldFd) + "/" + name;
        if (!(copy ? copyBetweenLookups(source, dir, target) : moveBetweenLookups(heldFd, name, target)))
            ++failed;
        (void)(copy ? ::stat(dir.c_str(), &st) : ::fstat(destinationFd, &st));
    }
    if (heldFd >= 0)
        ::close(heldFd);
    if (destinationFd >= 0)
        ::close(destinationFd);
    return failed == 0 ? 0 : 1;
}

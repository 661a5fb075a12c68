/*
 * Drains an open directory through raw getdents64 calls and passes each record's name and type to
 * a callback. The caller's buffer is refilled until the kernel reports the end, a call fails or
 * the callback returns an error.
 */
#include "host/directory_reader.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace host {

namespace {

constexpr std::size_t kBatchBytes = 256 * 1024;

// The layout the kernel writes for getdents64.
struct LinuxDirent64 {
    std::uint64_t ino;
    std::int64_t off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

} // namespace

Status readDirectory(int dirFd, std::vector<char>& batch, const DirectoryEntryVisit& entry,
                     const std::function<void()>& afterFullBatch)
{
    if (batch.empty())
        batch.resize(kBatchBytes);
    for (;;) {
        const long got = ::syscall(SYS_getdents64, dirFd, batch.data(), batch.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        if (got == 0)
            return {};
        for (long at = 0; at < got;) {
            const auto* e = reinterpret_cast<const LinuxDirent64*>(batch.data() + at);
            // Records vary in length, so reclen is the step to the next one; moving on here lets
            // the continue below skip a record without looping on it.
            at += e->reclen;
            const std::string_view name = e->name;
            if (name == "." || name == "..")
                continue;
            if (const int error = entry(name, e->type); error != 0)
                return errorFromErrno(error);
        }
        // Records are not split between calls, so a batch rarely fills exactly; more than half
        // counts as full.
        if (afterFullBatch && static_cast<std::size_t>(got) > batch.size() / 2)
            afterFullBatch();
    }
}

} // namespace host

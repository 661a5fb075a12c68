/*
 * Cuts off the front of the view what each write accepted, until nothing is left.
 */
#include "host/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace host {

Status writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same bytes are
            // tried again.
            if (errno == EINTR)
                continue;
            return lastError();
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

} // namespace host

/*
 * Pairs errno codes with their strerror text.
 */
#include "host/result.h"

#include <cerrno>
#include <cstring>

namespace host {

Error errorFromErrno(int err)
{
    return Error{err, std::strerror(err)};
}

// Call before anything overwrites errno.
Error lastError()
{
    return errorFromErrno(errno);
}

} // namespace host

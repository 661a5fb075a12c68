#include "support/fake_host.h"

namespace testing_support {

std::unique_ptr<host::Host> makeTestHost(const std::string& windowsDir, const host::DriveRoots& roots)
{
    auto h = std::make_unique<host::Host>();
    h->windowsDir = windowsDir;
    h->drives = host::Drives(roots);
    h->disk = std::make_unique<FakeDiskServices>();
    h->starter = std::make_unique<RecordingStarter>();
    // The drives are real directories, so the kernel's watch serves them as it serves the program.
    h->changeWatchSource = host::makeInotifyWatch;
    return h;
}

FakeDiskServices& fakeDisk(host::Host& host)
{
    return static_cast<FakeDiskServices&>(*host.disk);
}

RecordingStarter& recorder(host::Host& host)
{
    return static_cast<RecordingStarter&>(*host.starter);
}

} // namespace testing_support

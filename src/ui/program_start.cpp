#include "ui/program_start.h"

#include "host/profile_store.h"
#include "ui/dialogs/zarn_message.h"

#include <QString>

#include <cstdio>

namespace ui {

namespace {

void tell(bool terminalOnly, const std::string& text)
{
    std::fprintf(stderr, "zarn: %s\n", text.c_str());
    if (!terminalOnly)
        showZarnMessage(nullptr, QString::fromStdString(text));
}

} // namespace

std::optional<StartGrant> prepareStart(bool terminalOnly)
{
    const host::Result<std::string> windowsDir = host::windowsDirectory();
    if (!windowsDir) {
        tell(terminalOnly, "Zarn cannot use its settings directory: " + windowsDir.error().text);
        return std::nullopt;
    }
    std::unique_ptr<host::InstanceLock> lock = host::acquireInstanceLock(*windowsDir);
    if (!lock) {
        tell(terminalOnly, "ZARN is already running");
        return std::nullopt;
    }
    // A file that cannot be read would pass for empty settings, and the next save would fail.
    for (const char* name : {"win.ini", "zarn.ini"}) {
        const std::string file = *windowsDir + "/" + name;
        if (const host::Status usable = host::checkProfileFile(file); !usable) {
            tell(terminalOnly, "Zarn cannot use its settings file " + file + ": " + usable.error().text);
            return std::nullopt;
        }
    }
    return StartGrant{*windowsDir, std::move(lock)};
}

} // namespace ui

/*
 * Decides whether this start of the program may go on. The checks run in a fixed order: the
 * argument, the settings directory, the instance lock, then the settings files. The first one that
 * fails tells its reason and ends the start, and only when all have passed do the results leave
 * together in a StartGrant.
 */
#include "ui/program_start.h"

#include "host/file_services.h"
#include "host/profile_store.h"
#include "ui/dialogs/zarn_message.h"
#include "ui/folder_handoff.h"

#include <QString>

#include <cstdio>

namespace ui {

void tellAtStart(bool terminalOnly, const std::string& text)
{
    std::fprintf(stderr, "zarn: %s\n", text.c_str());
    if (!terminalOnly)
        showZarnMessage(nullptr, QString::fromStdString(text));
}

std::optional<StartGrant> prepareStart(bool terminalOnly, const std::string& argument, int& exitCode)
{
    // Stands for each failure below that sets no code of its own. It is still 1 when a grant is
    // returned, so the caller must not read it then.
    exitCode = 1;
    std::optional<HandedItem> item;
    if (!argument.empty()) {
        std::variant<HandedItem, std::string> named = handedItemOf(argument);
        if (const std::string* refusal = std::get_if<std::string>(&named)) {
            tellAtStart(terminalOnly, *refusal);
            exitCode = 2;
            return std::nullopt;
        }
        item = std::get<HandedItem>(std::move(named));
    }
    const host::Result<std::string> windowsDir = host::windowsDirectory();
    if (!windowsDir) {
        const std::string named = host::windowsDirectoryName().valueOr({});
        tellAtStart(terminalOnly, "Zarn cannot use its settings directory" + (named.empty() ? "" : " " + named) + ": " +
                                      windowsDir.error().text);
        return std::nullopt;
    }
    std::unique_ptr<host::SocketAddress> runningCopy;
    std::unique_ptr<host::InstanceLock> lock = host::acquireInstanceLock(*windowsDir, &runningCopy);
    if (!lock) {
        // A copy that does not answer keeps the plain answer.
        if (const std::optional<std::string> answer =
                !item || !runningCopy ? std::nullopt : handFolderToRunningCopy(runningCopy->path(), item->hostPath())) {
            // An empty answer means the other copy took the folder, which gives 0; a text is its
            // refusal, which gives 2. With no answer at all, control falls through to the plain
            // message and code 1.
            exitCode = answer->empty() ? 0 : 2;
            if (!answer->empty())
                tellAtStart(terminalOnly, *answer);
            return std::nullopt;
        }
        tellAtStart(terminalOnly, "ZARN is already running");
        return std::nullopt;
    }
    // A file that cannot be read would pass for empty settings, and the next save would fail.
    for (const char* name : {"win.ini", "zarn.ini"}) {
        const std::string file = *windowsDir + "/" + name;
        if (const host::Status usable = host::checkProfileFile(file); !usable) {
            tellAtStart(terminalOnly, "Zarn cannot use its settings file " + file + ": " + usable.error().text);
            return std::nullopt;
        }
    }
    return StartGrant{*windowsDir, std::move(lock), std::move(item)};
}

} // namespace ui

/*
 * Turns an argument, a plain path or a URI, into a folder with an optional file name, and that
 * into the place where a drive reaches it. handedItemOf does the first step and handedPlaceOf the
 * second; its overload for an argument runs both. Each step returns either its result or the text
 * of a refusal, so a caller must test which of the two it holds.
 */
#include "ui/handed_item.h"

#include "host/drives.h"
#include "host/file_services.h"
#include "ui/file_uri.h"

namespace ui {

std::variant<HandedItem, std::string> handedItemOf(std::string_view argument)
{
    const std::string refused = "Zarn cannot open " + std::string(argument) + ": ";
    // A plain path goes to realItem as it stands; only a URI is replaced by the host path read
    // from it.
    std::string path(argument);
    if (looksLikeUri(argument)) {
        const FileUri uri = readFileUri(argument);
        switch (uri.problem) {
        case FileUri::Problem::None: path = uri.hostPath; break;
        case FileUri::Problem::NotAFile:
            return refused + "\"" + uri.scheme + ":\" addresses are no files of this computer";
        case FileUri::Problem::OtherComputer: return refused + "it is a file of another computer";
        case FileUri::Problem::InvalidName: return refused + "it is not a valid name";
        }
    }
    const host::Result<host::RealItem> real = host::realItem(path);
    if (!real)
        return refused + real.error().text;
    return HandedItem{real->directory, real->file};
}

std::variant<HandedPlace, std::string> handedPlaceOf(const HandedItem& item, const host::Drives& drives)
{
    const std::optional<host::DosPath> reached = drives.fromHost(item.folder);
    if (!reached)
        return folderOnNoDrive(item.folder);
    return HandedPlace{reached->text(), item.file};
}

std::variant<HandedPlace, std::string> handedPlaceOf(std::string_view argument, const host::Drives& drives)
{
    std::variant<HandedItem, std::string> named = handedItemOf(argument);
    // get_if gives null when named holds an item, so the get below cannot throw.
    if (std::string* refusal = std::get_if<std::string>(&named))
        return std::move(*refusal);
    return handedPlaceOf(std::get<HandedItem>(named), drives);
}

std::string folderOnNoDrive(const std::string& hostFolder)
{
    return "Zarn cannot open " + hostFolder + ": no drive reaches it";
}

} // namespace ui

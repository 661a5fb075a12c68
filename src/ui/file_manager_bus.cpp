/*
 * Answers file manager calls on the session bus by turning them into a request to the session.
 * Once offer has registered the object and its name, all three slots pass their URIs to show and
 * ignore the startup id. show resolves the first URI against the drives, then either replies with
 * an error or has the session show the folder and file.
 */
#include "ui/file_manager_bus.h"

#include "host/drives.h"
#include "host/environment.h"
#include "ui/handed_item.h"
#include "ui/main/main_window.h"
#include "ui/program_start.h"
#include "ui/session.h"

#include <QDBusConnection>
#include <QDBusError>

#include <variant>

namespace ui {

namespace {

constexpr const char* kService = "org.freedesktop.FileManager1";
constexpr const char* kObjectPath = "/org/freedesktop/FileManager1";

} // namespace

FileManagerBus::FileManagerBus(Session& session, const host::Drives& drives) : m_session(session), m_drives(drives)
{}

bool FileManagerBus::offer()
{
    // Without an address the bus library would try to start a bus of its own.
    if (host::environmentValue("DBUS_SESSION_BUS_ADDRESS").empty())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object goes up before the name is claimed, so a caller that sees the name owned finds
    // the object already there.
    if (!bus.isConnected() || !bus.registerObject(kObjectPath, this, QDBusConnection::ExportAllSlots))
        return false;
    return bus.registerService(kService);
}

void FileManagerBus::ShowFolders(const QStringList& uris, const QString&)
{
    show(uris);
}

void FileManagerBus::ShowItems(const QStringList& uris, const QString&)
{
    show(uris);
}

void FileManagerBus::ShowItemProperties(const QStringList& uris, const QString&)
{
    show(uris);
}

void FileManagerBus::show(const QStringList& uris)
{
    // sendErrorReply needs the context of a bus call in progress, so show must be reached only
    // through the slots.
    if (uris.isEmpty()) {
        sendErrorReply(QDBusError::InvalidArgs, "No URI given");
        return;
    }
    // Named, not temporary, because the view made below points into its bytes.
    const QByteArray first = uris.front().toUtf8();
    const std::variant<HandedPlace, std::string> place =
        handedPlaceOf(std::string_view(first.constData(), first.size()), m_drives);
    if (const std::string* refusal = std::get_if<std::string>(&place)) {
        sendErrorReply(QDBusError::InvalidArgs, QString::fromStdString(*refusal));
        return;
    }
    const HandedPlace& shown = std::get<HandedPlace>(place);
    m_session.showHandedItem(shown.dosFolder, shown.file);
}

} // namespace ui

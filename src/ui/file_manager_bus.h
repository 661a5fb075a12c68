#pragma once
// The desktop's way to ask a file manager to show something: the org.freedesktop.FileManager1
// interface on the session bus, as browsers use it for "Show in folder". Zarn offers it while
// it runs and no other file manager has taken the name; without a session bus it offers nothing
// and says nothing.

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>

namespace host {
class Drives;
}

namespace ui {

class Session;

class FileManagerBus : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    FileManagerBus(Session& session, const host::Drives& drives);
    // Registers the object and the name; false when there is no session bus or the name is taken.
    bool offer();

public slots:
    // Each shows the first URI's folder, as the one tree can show one folder; ShowItems and
    // ShowItemProperties make the item the list's current row.
    void ShowFolders(const QStringList& uris, const QString& startupId);
    void ShowItems(const QStringList& uris, const QString& startupId);
    void ShowItemProperties(const QStringList& uris, const QString& startupId);

private:
    void show(const QStringList& uris);

    Session& m_session;
    const host::Drives& m_drives;
};

} // namespace ui

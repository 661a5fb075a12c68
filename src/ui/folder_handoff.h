#pragma once
// A folder handed from a later start to the copy that runs on the same settings: the later start
// connects to the socket beside the instance lock, sends the folder's host path ended by a NUL
// (the one byte no path holds) and waits for the answer, ended the same way: empty when the
// folder was taken, else the refusal's text.

#include <QLocalServer>
#include <QObject>

#include <functional>
#include <optional>
#include <string>

namespace host {
class Drives;
}

namespace ui {

class Session;

class FolderReceiver : public QObject {
    Q_OBJECT
public:
    // Takes a folder's host path; gives "" when it was taken, else why not.
    using Handler = std::function<std::string(const std::string& hostPath)>;

    explicit FolderReceiver(Handler handler);
    // Listens at socketPath; a socket left there by a crashed copy is replaced (the caller holds
    // the instance lock, so no copy listens there). False when the socket cannot be made.
    bool listen(const std::string& socketPath);

private:
    void answer(class QLocalSocket* peer);

    Handler m_handler;
    QLocalServer m_server;
};

// The answer of a running copy: the session's main window moves its tree to each folder that a
// drive reaches; any other folder is refused with the reason.
FolderReceiver::Handler openHandedFolders(Session& session, const host::Drives& drives);

// Hands hostPath to the copy listening at socketPath: its answer, or nothing when none came.
std::optional<std::string> handFolderToRunningCopy(const std::string& socketPath, const std::string& hostPath);

} // namespace ui

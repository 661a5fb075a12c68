#include "ui/folder_handoff.h"

#include "ui/handed_item.h"
#include "ui/main/main_window.h"
#include "ui/program_start.h"
#include "ui/session.h"

#include <QLocalSocket>
#include <QMetaObject>

namespace ui {

namespace {

// Long enough for a copy busy with a scan to come back to its event loop.
constexpr int kAnswerWaitMs = 10000;
// A folder path longer than any the host can name is no request.
constexpr qint64 kLongestRequest = 8192;

// The message up to its NUL, taken from the socket; nothing while it is incomplete.
std::optional<QByteArray> takeMessage(QLocalSocket& socket)
{
    const QByteArray pending = socket.peek(socket.bytesAvailable());
    const qsizetype end = pending.indexOf('\0');
    if (end < 0)
        return std::nullopt;
    socket.read(end + 1);
    return pending.left(end);
}

} // namespace

FolderReceiver::FolderReceiver(Handler handler) : m_handler(std::move(handler))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = m_server.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] { answer(peer); });
            answer(peer);
        }
    });
}

bool FolderReceiver::listen(const std::string& socketPath)
{
    if (socketPath.empty())
        return false;
    const QString path = QString::fromStdString(socketPath);
    QLocalServer::removeServer(path);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(path);
}

void FolderReceiver::answer(QLocalSocket* peer)
{
    const std::optional<QByteArray> request = takeMessage(*peer);
    if (!request) {
        if (peer->bytesAvailable() > kLongestRequest)
            peer->abort();
        return;
    }
    const std::string refusal = m_handler(request->toStdString());
    peer->write(QByteArray::fromStdString(refusal).append('\0'));
    peer->flush();
    peer->disconnectFromServer();
}

FolderReceiver::Handler openHandedFolders(Session& session, const host::Drives& drives)
{
    return [&session, &drives](const std::string& hostPath) {
        std::variant<HandedPlace, std::string> place = handedPlaceOf(hostPath, drives);
        if (const std::string* refusal = std::get_if<std::string>(&place))
            return *refusal;
        // The answer goes first and the tree moves after, so that a message on the way cannot
        // keep the other start waiting.
        QMetaObject::invokeMethod(
            &session,
            [&session, shown = std::get<HandedPlace>(std::move(place))] {
                session.showHandedItem(shown.dosFolder, shown.file);
            },
            Qt::QueuedConnection);
        return std::string();
    };
}

std::optional<std::string> handFolderToRunningCopy(const std::string& socketPath, const std::string& hostPath)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(kAnswerWaitMs))
        return std::nullopt;
    socket.write(QByteArray::fromStdString(hostPath).append('\0'));
    if (!socket.waitForBytesWritten(kAnswerWaitMs))
        return std::nullopt;
    for (;;) {
        if (const std::optional<QByteArray> answer = takeMessage(socket))
            return answer->toStdString();
        if (!socket.waitForReadyRead(kAnswerWaitMs))
            return std::nullopt;
    }
}

} // namespace ui

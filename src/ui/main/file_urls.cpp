/*
 * Converts host paths to the data of an outgoing drag, and the URI list of an incoming drop to DOS
 * paths. Outgoing names are percent-encoded byte by byte; incoming items pass through readFileUri,
 * a check for dot components and the drives' mapping, in that order. The first item that fails any
 * of these ends the reading with a refusal.
 */
#include "ui/main/file_urls.h"

#include "fileops/uri_list.h"
#include "host/drives.h"
#include "ui/file_uri.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <string_view>

namespace ui {

namespace {

// Names are bytes: each one that is not plain ASCII travels percent-encoded, so a name that is
// not valid UTF-8 reaches the other program intact.
QUrl urlOfHostPath(const std::string& hostPath)
{
    const QByteArray bytes(hostPath.data(), static_cast<qsizetype>(hostPath.size()));
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

// "." and ".." would let a path that reads as under a drive's root lead out of it.
bool hasDotComponent(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size()) {
        // The last part has no slash after it, so npos is cut to the path's size. For "/a/.." the
        // parts are "", "a" and "..", and the third returns true.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part(path.data() + start, end - start);
        if (part == "." || part == "..")
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::unique_ptr<QMimeData> fileDragData(const std::vector<std::string>& hostPaths)
{
    QList<QUrl> urls;
    QString text;
    for (const std::string& path : hostPaths) {
        urls.append(urlOfHostPath(path));
        if (!text.isEmpty())
            text += '\n';
        // Bytes that are not valid UTF-8 become replacement characters here; only the URL carries
        // such a name exactly.
        text += QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    }
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    data->setText(text);
    return data;
}

DroppedFiles droppedFiles(const QMimeData& data, const host::Drives& drives)
{
    // After a refusal files may still hold the items read before the bad one, so a caller has to
    // look at refusal first.
    DroppedFiles dropped;
    const QByteArray list = data.data(QStringLiteral("text/uri-list"));
    for (const std::string& item : fileops::uriListItems(std::string_view(list.constData(), list.size()))) {
        const FileUri read = readFileUri(item);
        switch (read.problem) {
        case FileUri::Problem::None: break;
        case FileUri::Problem::NotAFile:
        case FileUri::Problem::OtherComputer:
            dropped.refusal = "Only files on this computer can be dropped here:\r\n" +
                              QUrl::fromEncoded(QByteArray::fromStdString(item)).toDisplayString().toStdString();
            return dropped;
        case FileUri::Problem::InvalidName: dropped.refusal = "\"" + item + "\" is not a valid name"; return dropped;
        }
        // A path with a dot component is not looked up at all; it gets the same refusal as one
        // that no drive reaches.
        const std::optional<host::DosPath> dos =
            hasDotComponent(read.hostPath) ? std::nullopt : drives.fromHost(read.hostPath);
        if (!dos) {
            dropped.refusal = "No drive reaches " + read.hostPath + "\r\nMap its folder to a drive to drop it here.";
            return dropped;
        }
        dropped.files.push_back(*dos);
    }
    return dropped;
}

} // namespace ui

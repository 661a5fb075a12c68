/*
 * Tells URIs from plain paths and turns a file URI into a host path. readFileUri checks the
 * scheme, then the machine, then the escapes, and stops at the first problem, leaving hostPath
 * empty.
 */
#include "ui/file_uri.h"

#include "fileops/uri_list.h"
#include "host/dos_path.h"
#include "host/environment.h"

#include <QUrl>

namespace ui {

namespace {

bool isSchemeChar(char c, bool first)
{
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

} // namespace

bool looksLikeUri(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isSchemeChar(text[i], i == 0))
        ++i;
    // A drive path is not taken for a URI: "c:\x" stops the scan at i = 1 on the colon, but no
    // "//" follows and "c" is not "file".
    if (i == 0 || i >= text.size() || text[i] != ':')
        return false;
    return text.substr(i + 1).starts_with("//") || host::equalsIgnoringCase(text.substr(0, i), "file");
}

FileUri readFileUri(std::string_view uri)
{
    FileUri read;
    const QUrl url = QUrl::fromEncoded(QByteArray(uri.data(), static_cast<qsizetype>(uri.size())));
    read.scheme = url.scheme().toStdString();
    if (!url.isLocalFile()) {
        read.problem = FileUri::Problem::NotAFile;
        return read;
    }
    const QString machine = url.host();
    if (!machine.isEmpty() && machine != "localhost" && machine.toStdString() != host::hostName()) {
        read.problem = FileUri::Problem::OtherComputer;
        return read;
    }
    // The path is handed over still percent-encoded, so that decodedUriPath can tell an escaped
    // separator such as %2F from a real one.
    const std::optional<std::string> path = fileops::decodedUriPath(url.path(QUrl::FullyEncoded).toStdString());
    if (!path) {
        read.problem = FileUri::Problem::InvalidName;
        return read;
    }
    read.hostPath = *path;
    return read;
}

} // namespace ui

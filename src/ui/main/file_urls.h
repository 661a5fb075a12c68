#pragma once
// Files as other programs hand them over in a drag: `text/uri-list` with file:// URLs of the
// host paths, and the paths themselves as plain text.

#include "host/dos_path.h"

#include <memory>
#include <string>
#include <vector>

class QMimeData;

namespace host {
class Drives;
}

namespace ui {

// The data of a drag of these host paths out to other programs.
std::unique_ptr<QMimeData> fileDragData(const std::vector<std::string>& hostPaths);

// What a drop from another program holds: the DOS path of every item of its `text/uri-list`, or,
// when one item is not a local file, is no valid name or lies on no drive, the message that
// refuses the whole drop.
struct DroppedFiles {
    std::vector<host::DosPath> files;
    std::string refusal;
};
DroppedFiles droppedFiles(const QMimeData& data, const host::Drives& drives);

} // namespace ui

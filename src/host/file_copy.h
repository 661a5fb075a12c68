#pragma once
// Copying and moving one file of a listed directory. A copy replaces its destination only once it is
// complete and on the disk: it is written beside the destination without a name, so a failed or
// killed copy leaves no partial file and the old destination as it was. Holes in the source stay
// holes in the copy.

#include "host/result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace host {

class CopyAhead;
class DestinationDir;
class ListedDir;
struct PreparedCopy;

// Called before the first piece and after each piece of a copy, so that a window can repaint
// and let input through while a large file is copied.
using BytesCopied = std::function<void(std::int64_t bytesDone, std::int64_t bytesTotal)>;

// Whether a copy or move may replace a file that holds its name. A name that was free when the
// run looked it up is never replaced, on any file system: a file that took it since refuses the
// copy or move with an error that isNameTaken() knows, and the run asks about it as about any
// taken name.
enum class Replace { Never, Allowed };
bool isNameTaken(const Status& status);

// Copies the file name of a listed directory, reached relative to it (see ListedDir), into a
// directory read once for a whole run (see DestinationDir): the file keeps its name, or takes the
// name already present in another case; another case of the source's name is never copied in its
// place. A file that holds the name is replaced as replace allows. The copy gets the source's
// permission bits and modification time. Refused: a source that is not a regular file (FIFO,
// socket, device, directory), a destination that is the source itself (same device and inode: the
// same path, a hard link or a linked folder), a read-only destination ("Permission denied",
// whoever asks) and a destination that is a directory.
Status copyInto(const ListedDir& from, std::string_view name, DestinationDir& into, Replace replace,
                const BytesCopied& progress = {});
// The same for a move. Within one file system a regular, writable source is renamed; otherwise
// the file is copied and the source deleted. A read-only source is copied and stays where it was:
// the delete is refused and that error is returned, so the file is then in both places. A file
// that takes the source's name while it is copied stays as well, as does a source written to or
// changed while it is copied, and the move fails saying so. The same refusals as copyInto apply.
Status moveInto(const ListedDir& from, std::string_view name, DestinationDir& into, Replace replace,
                const BytesCopied& progress = {});

// A copy as above, naming the copy made ahead of it where that copy still stands for it (see CopyAhead).
// A copy that finds the disk full or no descriptor free first drops the work ahead, which holds
// space and descriptors of its own, and tries once more.
Status copyInto(const ListedDir& from, std::string_view name, DestinationDir& into, CopyAhead& ahead, Replace replace,
                const BytesCopied& progress = {});

// Whether a file made without a name can be given one: copies made ahead need it.
bool canNameUnnamedFiles();
// A copy of the regular file name (not a link) of the open directory sourceDir, of at most
// largest bytes, made without a name in the open directory destinationDir with the source's mode
// and time, for CopyAhead. mayWrite is asked once the source is open, before anything is
// written: false abandons the copy.
Result<PreparedCopy> prepareCopy(int sourceDir, const std::string& name, int destinationDir, std::int64_t largest,
                                 const std::function<bool()>& mayWrite);

// The error of a copy or move onto the file itself.
Error sameFileError();

} // namespace host

#pragma once
// The freedesktop Trash (Trash specification 1.0): files deleted on the home file system go to
// $XDG_DATA_HOME/Trash, those of other mounts to $topdir/.Trash/$uid (where an administrator made
// $topdir/.Trash with its sticky bit) or $topdir/.Trash-$uid. Each trashed entry has its
// info/NAME.trashinfo, made before the entry is moved, and a trashed directory its line in
// directorysizes. Other programs' entries are never touched, and a trash directory that is a link
// or not the user's own is not used.

#include "host/dir_identity.h"
#include "host/result.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace host {

class ListedDir;

// The rules, as plain functions.

// RFC 2396 escaping of a path's bytes: letters, digits, "-_.!~*'()" and "/" stay, every other
// byte becomes %XX.
std::string percentEncodePath(std::string_view path);
// "YYYY-MM-DDThh:mm:ss", local time.
std::string trashDeletionDate(const std::tm& local);
std::string trashInfoText(std::string_view originalPath, std::string_view deletionDate);
// The name an entry takes in the trash at the given attempt (1, 2, ...): the name itself first,
// then with ".N" before its extension ("notes.2.txt", ".profile.2").
std::string trashEntryName(std::string_view name, int attempt);
// One line of directorysizes: the size in bytes, the info file's time, the encoded name.
std::string directorySizesLine(std::uint64_t bytes, std::int64_t infoTime, std::string_view entryName);
// directorysizes without the line of entryName.
std::string withoutDirectorySizesLine(std::string_view sizes, std::string_view entryName);

// Where this user's trash directories are.
struct TrashPlaces {
    std::string homeTrash; // $XDG_DATA_HOME/Trash, else ~/.local/share/Trash; empty with no home
    unsigned uid = 0;
};
TrashPlaces trashPlacesOfUser();

// What a move to the Trash did, enough to check the entry and put it back later.
struct TrashedFile {
    std::string trashDir; // the host path of the trash directory (holding files/ and info/)
    std::string entryName; // the name in files/; its info file is info/NAME.trashinfo
    std::uint64_t device = 0; // of the trashed file
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtime = 0;
    bool directory = false;
};

struct TrashMove {
    enum class Kind {
        Trashed,
        NoTrash, // no trash directory can take it (none can be made, a read-only mount): error says why
        Failed, // the file itself cannot be moved (gone, read-only): error says why
    };
    Kind kind = Kind::Failed;
    TrashedFile trashed;
    Error error;
};

// Moves the entry dosName of dir (a file, a link as a link, or a directory) into the trash of its
// file system. A read-only file is refused with "Permission denied", as a delete refuses it.
TrashMove moveToTrash(const TrashPlaces& places, const ListedDir& dir, std::string_view dosName);

// Moves the directory dosName of parent, which must be the directory `listed` (see
// ListedDir::listedSubdirectory), into the trash with everything below it; a link goes as a link.
// A tree holding a read-only file or another mounted file system is refused as a deletion
// refuses it, and nothing moves.
TrashMove moveTreeToTrash(const TrashPlaces& places, const ListedDir& parent, std::string_view dosName,
                          const DirIdentity& listed);

// The entry is still in its trash as it was moved there, with its info file.
bool stillInTrash(const TrashedFile& trashed);

// Moves the entry back into dir as dosName; a name taken there is refused with "File exists"
// unless replace is set, when the file of that name is replaced (a directory never is). Its info
// file and its directorysizes line go.
Status restoreFromTrash(const TrashedFile& trashed, const ListedDir& dir, std::string_view dosName, bool replace);

} // namespace host

/*
 * Moves files and directories to the user's trash, restores them, and tells whether an entry is
 * still the one moved there. A move picks the home trash when it is on the file's device, else one
 * at the top of the file's mount, then writes the info file and renames the entry in without
 * replacing. The record it returns lets a later restore or check reopen that trash and compare the
 * entry. Trashed directories also get a line in directorysizes, which a restore takes out. A tree
 * move vets the whole tree first and then takes the same path as a single file.
 */
#include "host/trash.h"

#include "host/directory_reader.h"
#include "host/environment.h"
#include "host/listed_dir.h"
#include "host/rename_no_replace.h"
#include "host/tree_delete.h"
#include "host/unique_fd.h"
#include "host/write_all.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace host {

namespace {

constexpr std::string_view kInfoSuffix = ".trashinfo";
constexpr const char* kDirectorySizes = "directorysizes";

// The slash stays, so an encoded path keeps its shape. Blanks, newlines, '%' and bytes above 127
// are not in the set; the line format of directorysizes relies on that for blanks and newlines.
bool keptAsIs(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_.!~*'()/").find(static_cast<char>(c)) != std::string_view::npos;
}

// A directory of the trash: made when missing (only for the user), never a link, the user's own,
// and on the device the trashed file is on.
Result<UniqueFd> openTrashPart(int atFd, const char* name, unsigned uid, std::uint64_t device, bool create)
{
    // An existing name is no failure here, because the open and the checks below judge what holds
    // it.
    if (create && ::mkdirat(atFd, name, 0700) != 0 && errno != EEXIST)
        return lastError();
    UniqueFd fd(::openat(atFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!fd.valid()) {
        // Saved before fstatat can change errno. The second look just gives a link a clearer
        // message, as opening one with O_DIRECTORY can report ENOTDIR.
        const Error e = lastError();
        if (::fstatat(atFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            return Error{ELOOP, "The trash directory " + std::string(name) + " is a link"};
        return e;
    }
    // Owner and device are taken from the open descriptor, not from the name, so they describe the
    // very directory the caller goes on to use.
    if (::fstat(fd.get(), &st) != 0)
        return lastError();
    if (st.st_uid != uid)
        return Error{EPERM, "The trash directory " + std::string(name) + " is not the user's own"};
    // A rename cannot cross devices, so a trash on another one is refused before an info file is
    // written into it.
    if (static_cast<std::uint64_t>(st.st_dev) != device)
        return errorFromErrno(EXDEV);
    return fd;
}

// An opened trash directory with its files/ and info/.
struct OpenTrash {
    std::string path; // host path of the trash directory
    std::string topdir; // the mount's top directory for Path= relative to it; empty: absolute
    UniqueFd base;
    UniqueFd files;
    UniqueFd info;
};

// Takes over base, which is closed again when a part fails. With create false a missing files or
// info directory is an error instead of being made.
Result<OpenTrash> completeTrash(std::string path, std::string topdir, UniqueFd base, unsigned uid, std::uint64_t device,
                                bool create)
{
    Result<UniqueFd> files = openTrashPart(base.get(), "files", uid, device, create);
    if (!files)
        return files.error();
    Result<UniqueFd> info = openTrashPart(base.get(), "info", uid, device, create);
    if (!info)
        return info.error();
    return OpenTrash{std::move(path), std::move(topdir), std::move(base), std::move(*files), std::move(*info)};
}

std::string parentOf(const std::string& path)
{
    // "/a/b" gives "/a", while "/a", "/" and a name without a slash give "/", so a loop that
    // climbs with this ends at the root.
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// The host path the open directory has now.
Result<std::string> realPathOf(int fd)
{
    std::string buffer(4096, '\0');
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return lastError();
        // readlink cuts a long path without saying so. A result that fills the buffer may be cut
        // and is read again with twice the room; a shorter one is complete.
        if (static_cast<size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<size_t>(n));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<std::uint64_t> deviceOf(const std::string& path)
{
    // Follows links, so a linked directory counts for the device it leads to.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_dev);
}

// The device the home trash is (or would be made) on: that of its nearest existing directory.
std::optional<std::uint64_t> homeTrashDevice(const std::string& homeTrash)
{
    // When /home/u/.local is missing, /home/u/.local/share/Trash takes three steps up to /home/u,
    // whose device is the answer.
    for (std::string p = homeTrash;; p = parentOf(p)) {
        if (const std::optional<std::uint64_t> device = deviceOf(p))
            return device;
        if (p == "/")
            return std::nullopt;
    }
}

Result<OpenTrash> openHomeTrash(const TrashPlaces& places, std::uint64_t device)
{
    // Makes just the parents. The trash directory itself is left to openTrashPart, which makes it
    // private to the user and checks its owner and device.
    if (Status made = makeDirectories(parentOf(places.homeTrash)); !made)
        return made.error();
    const std::string parent = parentOf(places.homeTrash);
    const UniqueFd parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd.valid())
        return lastError();
    const std::string name = places.homeTrash.substr(places.homeTrash.find_last_of('/') + 1);
    Result<UniqueFd> base = openTrashPart(parentFd.get(), name.c_str(), places.uid, device, true);
    if (!base)
        return base.error();
    // The empty topdir makes originalPathFor record absolute paths for this trash.
    return completeTrash(places.homeTrash, {}, std::move(*base), places.uid, device, true);
}

// The top directory of the mount that holds dirPath: the last directory going up that is still
// on device.
std::string topDirectoryOf(const std::string& dirPath, std::uint64_t device)
{
    std::string top = dirPath;
    while (top != "/") {
        const std::string up = parentOf(top);
        // For a stick mounted at /media/usb, /media/usb/docs climbs to /media/usb and stops, since
        // /media is on another device. A parent that cannot be looked at has no device and stops
        // the climb too.
        if (deviceOf(up) != device)
            break;
        top = up;
    }
    return top;
}

// $topdir/.Trash/$uid where $topdir/.Trash is a real directory with its sticky bit, else
// $topdir/.Trash-$uid.
Result<OpenTrash> openTopdirTrash(const std::string& topdir, unsigned uid, std::uint64_t device)
{
    const UniqueFd top(::open(topdir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!top.valid())
        return lastError();
    const std::string uidText = std::to_string(uid);
    // Keeps a trash at the root from being called "//.Trash-1000".
    const std::string prefix = topdir == "/" ? "" : topdir;
    const UniqueFd shared(::openat(top.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    // The sticky bit keeps users from renaming or removing each other's directories in the shared
    // one. Without it, or on another device, the shared directory is passed over.
    if (shared.valid() && ::fstat(shared.get(), &st) == 0 && (st.st_mode & S_ISVTX) != 0 &&
        static_cast<std::uint64_t>(st.st_dev) == device) {
        Result<UniqueFd> own = openTrashPart(shared.get(), uidText.c_str(), uid, device, true);
        // A failure in the shared directory is not reported; the user's own directory beside it is
        // tried next.
        if (own) {
            Result<OpenTrash> trash =
                completeTrash(prefix + "/.Trash/" + uidText, topdir, std::move(*own), uid, device, true);
            if (trash)
                return trash;
        }
    }
    const std::string name = ".Trash-" + uidText;
    Result<UniqueFd> base = openTrashPart(top.get(), name.c_str(), uid, device, true);
    if (!base)
        return base.error();
    return completeTrash(prefix + "/" + name, topdir, std::move(*base), uid, device, true);
}

// An existing trash directory as a move left it, checked again.
Result<OpenTrash> reopenTrash(const std::string& path, std::uint64_t device)
{
    const std::string parent = parentOf(path);
    const UniqueFd parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd.valid())
        return lastError();
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const unsigned uid = ::getuid();
    // Nothing is created here: a trash that has gone must show as an error, not come back empty.
    Result<UniqueFd> base = openTrashPart(parentFd.get(), name.c_str(), uid, device, false);
    if (!base)
        return base.error();
    // The topdir may stay empty, because it serves to write Path= during a move and a reopened
    // trash writes no info file.
    return completeTrash(path, {}, std::move(*base), uid, device, false);
}

// An entry met by visitTree, looked at without following a link.
struct TreeEntry {
    const char* name;
    const struct statx& st;
    bool otherMount; // a directory on which another file system is mounted: not entered
};

// With the fallback, device 8:1 becomes 0x800000001: the major number in the upper 32 bits, the
// minor in the lower.
std::uint64_t mountIdOf(const struct statx& st)
{
    // Where the kernel gives no mount id, the device tells file systems apart.
    return (st.stx_mask & STATX_MNT_ID) ? st.stx_mnt_id : (std::uint64_t{st.stx_dev_major} << 32) | st.stx_dev_minor;
}

// The name "." asks for the mount of the directory atFd itself.
Result<std::uint64_t> mountIdAt(int atFd, const char* name)
{
    struct statx st {};
    if (::statx(atFd, name, AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &st) != 0)
        return lastError();
    return mountIdOf(st);
}

// Visits every entry below the open directory dirFd, depth first; the first failure of visit
// ends the walk with it.
Status visitTree(int dirFd, std::uint64_t mountId, const std::function<Status(const TreeEntry&)>& visit)
{
    // A second opening has its own read position, so the walk leaves that of dirFd alone.
    const UniqueFd reading(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!reading.valid())
        return lastError();
    std::vector<char> batch;
    // Holds the latest status and starts as success; it tests true as long as the walk may go on.
    Status failure;
    const Status read = readDirectory(reading.get(), batch, [&](std::string_view name, unsigned char) {
        struct statx st {};
        if (::statx(dirFd, name.data(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_MNT_ID, &st) != 0) {
            failure = lastError();
            return failure.error().code;
        }
        const bool directory = S_ISDIR(st.stx_mode);
        const bool otherMount = directory && mountIdOf(st) != mountId;
        // A directory is visited before its contents, so a visitor can refuse it before it is
        // entered. A mount point is visited but not entered.
        failure = visit({name.data(), st, otherMount});
        if (failure && directory && !otherMount) {
            const UniqueFd sub(::openat(dirFd, name.data(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            failure = sub.valid() ? visitTree(sub.get(), mountId, visit) : Status(lastError());
        }
        // An error may carry code 0, which would tell readDirectory to go on, so EIO takes its
        // place.
        return failure ? 0 : (failure.error().code != 0 ? failure.error().code : EIO);
    });
    // A failed visit is returned with its own text. Otherwise the result is that of reading the
    // directory.
    return failure ? read : failure;
}

// Disk space of the entry name of atFd in bytes, as du -B1 counts it; nothing below another
// mount or a link.
std::uint64_t diskUsage(int atFd, const char* name)
{
    struct stat st;
    if (::fstatat(atFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    // st_blocks counts units of 512 bytes whatever the file system's block size: 8 blocks are 4096
    // bytes.
    std::uint64_t bytes = static_cast<std::uint64_t>(st.st_blocks) * 512;
    const UniqueFd dir(::openat(atFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const Result<std::uint64_t> mount = mountIdAt(atFd, name);
    // For a file or a link the open fails, and its own blocks are the whole answer.
    if (!dir.valid() || !mount)
        return bytes;
    // A tree that cannot be read whole still has the size of what was read.
    (void)visitTree(dir.get(), *mount, [&](const TreeEntry& e) {
        if (!e.otherMount)
            bytes += e.st.stx_blocks * 512;
        return Status{};
    });
    return bytes;
}

Result<std::string> readWhole(int atFd, const char* name)
{
    const UniqueFd fd(::openat(atFd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // A missing file reads as empty text, so the first trashed directory can start directorysizes.
    if (!fd.valid())
        return errno == ENOENT ? Result<std::string>(std::string()) : Result<std::string>(lastError());
    std::string text;
    char buffer[8192];
    for (ssize_t n; (n = ::read(fd.get(), buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            return lastError();
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// Writes directorysizes whole beside it and renames it over, so no reader sees half of it.
Status replaceDirectorySizes(int baseFd, std::string_view text)
{
    // The process id keeps two programs from writing the same temporary, and O_EXCL refuses a name
    // that already exists.
    const std::string temporary = std::string(kDirectorySizes) + "." + std::to_string(::getpid()) + ".tmp";
    UniqueFd fd(::openat(baseFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid())
        return lastError();
    Status written = writeAll(fd.get(), text);
    // Closing can bring up a late write error, so the rename waits until it has succeeded.
    if (written && fd.close() != 0)
        written = lastError();
    if (written && ::renameat(baseFd, temporary.c_str(), baseFd, kDirectorySizes) != 0)
        written = lastError();
    // The error is already held in written, so the unlink cannot disturb it.
    if (!written)
        ::unlinkat(baseFd, temporary.c_str(), 0);
    return written;
}

Status addDirectorySize(const OpenTrash& trash, const std::string& entry)
{
    // The line carries the modification time of the info file, which must therefore be in place
    // before this is called.
    struct stat info;
    if (::fstatat(trash.info.get(), (entry + std::string(kInfoSuffix)).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    Result<std::string> sizes = readWhole(trash.base.get(), kDirectorySizes);
    if (!sizes)
        return sizes.error();
    const std::uint64_t bytes = diskUsage(trash.files.get(), entry.c_str());
    // An older line for the same name is dropped first, so the entry ends up with one line.
    return replaceDirectorySizes(trash.base.get(),
                                 withoutDirectorySizesLine(*sizes, entry) +
                                     directorySizesLine(bytes, static_cast<std::int64_t>(info.st_mtime), entry));
}

Status removeDirectorySize(const OpenTrash& trash, const std::string& entry)
{
    Result<std::string> sizes = readWhole(trash.base.get(), kDirectorySizes);
    if (!sizes)
        return sizes.error();
    const std::string kept = withoutDirectorySizesLine(*sizes, entry);
    // When no line named the entry the text comes back the same, and the file is not rewritten.
    return kept == *sizes ? Status{} : replaceDirectorySizes(trash.base.get(), kept);
}

TrashMove failed(TrashMove::Kind kind, Error error)
{
    TrashMove move;
    move.kind = kind;
    move.error = std::move(error);
    return move;
}

std::string originalPathFor(const OpenTrash& trash, const std::string& dirPath, const std::string& name)
{
    const std::string full = (dirPath == "/" ? "" : dirPath) + "/" + name;
    if (trash.topdir.empty())
        return full;
    // With topdir /media/usb, /media/usb/docs/a.txt becomes docs/a.txt; the extra 1 skips the
    // slash. This relies on dirPath lying within topdir, as topDirectoryOf sees to. For "/" the
    // one leading slash is all there is to drop.
    return trash.topdir == "/" ? full.substr(1) : full.substr(trash.topdir.size() + 1);
}

} // namespace

// Works byte by byte, so "a b" becomes "a%20b" and a UTF-8 é becomes "%C3%A9".
std::string percentEncodePath(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path) {
        // Where char is signed, a byte above 127 would be negative and its shifted value no valid
        // index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (keptAsIs(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}

std::string trashDeletionDate(const std::tm& local)
{
    char text[96];
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 print as 2000-01. Six ints of up to
    // 11 characters, five separators and the terminator come to 72 bytes at most.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// The path is encoded, so a newline in a file name cannot start a line of its own in the info
// file.
std::string trashInfoText(std::string_view originalPath, std::string_view deletionDate)
{
    return "[Trash Info]\nPath=" + percentEncodePath(originalPath) + "\nDeletionDate=" + std::string(deletionDate) +
           "\n";
}

std::string trashEntryName(std::string_view name, int attempt)
{
    if (attempt <= 1)
        return std::string(name);
    const size_t dot = name.find_last_of('.');
    // The number goes before the last extension: attempt 2 turns report.txt into report.2.txt and
    // a.tar.gz into a.tar.2.gz. A leading dot starts no extension, so .profile becomes .profile.2.
    const size_t cut = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
    return std::string(name.substr(0, cut)) + "." + std::to_string(attempt) + std::string(name.substr(cut));
}

std::string directorySizesLine(std::uint64_t bytes, std::int64_t infoTime, std::string_view entryName)
{
    return std::to_string(bytes) + " " + std::to_string(infoTime) + " " + percentEncodePath(entryName) + "\n";
}

std::string withoutDirectorySizesLine(std::string_view sizes, std::string_view entryName)
{
    const std::string encoded = percentEncodePath(entryName);
    std::string kept;
    while (!sizes.empty()) {
        const size_t end = sizes.find('\n');
        // The line keeps its newline, so even a blank one has a length and the loop moves on. A
        // last line without a newline runs to the end of the text.
        const std::string_view line = sizes.substr(0, end == std::string_view::npos ? sizes.size() : end + 1);
        sizes.remove_prefix(line.size());
        std::string_view content = line;
        if (!content.empty() && content.back() == '\n')
            content.remove_suffix(1);
        // An encoded name has no blank, so what follows the last one is the whole name: "4096 500
        // my%20dir" belongs to the entry "my dir". A line without a blank matches no entry and is
        // kept.
        const size_t lastBlank = content.find_last_of(' ');
        const bool ofEntry = lastBlank != std::string_view::npos && content.substr(lastBlank + 1) == encoded;
        if (!ofEntry) {
            kept += line;
            // Completes an unfinished last line, so that a line appended by addDirectorySize does
            // not run into it.
            if (kept.back() != '\n')
                kept += '\n';
        }
    }
    return kept;
}

TrashPlaces trashPlacesOfUser()
{
    TrashPlaces places;
    places.uid = ::getuid();
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // A relative or empty XDG_DATA_HOME is passed over for HOME. With neither usable homeTrash
    // stays empty, and moveToTrash then turns to the trash of the mount.
    if (dataHome && dataHome[0] == '/')
        places.homeTrash = std::string(dataHome) + "/Trash";
    else if (home && home[0] == '/')
        places.homeTrash = std::string(home) + "/.local/share/Trash";
    // "/data/" in the variable gives "/data//Trash", where parentOf would cut off an empty name;
    // this makes it "/data/Trash".
    while (places.homeTrash.size() > 1 && places.homeTrash.find("//") != std::string::npos)
        places.homeTrash.erase(places.homeTrash.find("//"), 1);
    return places;
}

TrashMove moveToTrash(const TrashPlaces& places, const ListedDir& dir, std::string_view dosName)
{
    using Kind = TrashMove::Kind;
    // Just the verdict is used; the steps below work with dosName as it was given.
    if (Result<std::string> checked = dir.entryName(dosName); !checked)
        return failed(Kind::Failed, checked.error());
    const std::string name(dosName);
    struct stat st;
    // Does not follow a link, so a link is trashed itself and its target stays.
    if (::fstatat(dir.descriptor(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return failed(Kind::Failed, lastError());
    // Read-only protects a file from deletion whoever asks, also from a deletion to the Trash.
    if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
        return failed(Kind::Failed, errorFromErrno(EACCES));
    // Asks for the path the open directory has now, so the info file records the right place even
    // after the directory was renamed.
    const Result<std::string> dirPath = realPathOf(dir.descriptor());
    if (!dirPath)
        return failed(Kind::Failed, dirPath.error());

    const auto device = static_cast<std::uint64_t>(st.st_dev);
    const std::optional<std::uint64_t> homeDevice =
        places.homeTrash.empty() ? std::nullopt : homeTrashDevice(places.homeTrash);
    // A rename needs both ends on one device. An unknown home device equals none and so leads to
    // the trash of the mount as well.
    Result<OpenTrash> trash = homeDevice == device
                                  ? openHomeTrash(places, device)
                                  : openTopdirTrash(topDirectoryOf(*dirPath, device), places.uid, device);
    if (!trash)
        return failed(Kind::NoTrash, trash.error());

    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // Built once for all attempts, as it names the original place and not the entry's name in the
    // trash.
    const std::string info = trashInfoText(originalPathFor(*trash, *dirPath, name), trashDeletionDate(local));
    for (int attempt = 1;; ++attempt) {
        const std::string entry = trashEntryName(name, attempt);
        const std::string infoName = entry + std::string(kInfoSuffix);
        // Creating the info file with O_EXCL claims the entry name: of two programs trashing a.txt
        // at once, one gets a.txt and the other goes on to a.2.txt.
        UniqueFd infoFd(
            ::openat(trash->info.get(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!infoFd.valid()) {
            if (errno == EEXIST)
                continue;
            return failed(Kind::NoTrash, lastError());
        }
        Status written = writeAll(infoFd.get(), info);
        if (written && infoFd.close() != 0)
            written = lastError();
        // A half-written info file is removed, so it does not keep the name taken without an
        // entry.
        if (!written) {
            ::unlinkat(trash->info.get(), infoName.c_str(), 0);
            return failed(Kind::NoTrash, written.error());
        }
        const int moved = renameNoReplace(dir.descriptor(), name.c_str(), trash->files.get(), entry.c_str());
        if (moved != 0) {
            ::unlinkat(trash->info.get(), infoName.c_str(), 0);
            // files/ can hold an entry that has no info file. The claim is then given up and the
            // next number tried.
            if (moved == EEXIST)
                continue;
            // NoTrash says that the trash cannot take the entry, Failed that the entry itself
            // could not be moved.
            return failed(moved == EXDEV || moved == EROFS ? Kind::NoTrash : Kind::Failed, errorFromErrno(moved));
        }
        struct stat trashed;
        // The entry has already moved, so a failed look is no failure of the move; the values from
        // before it serve instead.
        if (::fstatat(trash->files.get(), entry.c_str(), &trashed, AT_SYMLINK_NOFOLLOW) != 0)
            trashed = st;
        TrashMove move;
        move.kind = Kind::Trashed;
        // Inode, size and modification time are what trashHolding later compares to tell this
        // entry from another under the same name.
        move.trashed = {trash->path,
                        entry,
                        device,
                        static_cast<std::uint64_t>(trashed.st_ino),
                        static_cast<std::int64_t>(trashed.st_size),
                        static_cast<std::int64_t>(trashed.st_mtime),
                        S_ISDIR(trashed.st_mode)};
        // The size cache only speeds up other programs' totals; the entry is trashed without it.
        if (move.trashed.directory)
            (void)addDirectorySize(*trash, entry);
        return move;
    }
}

TrashMove moveTreeToTrash(const TrashPlaces& places, const ListedDir& parent, std::string_view dosName,
                          const DirIdentity& listed)
{
    using Kind = TrashMove::Kind;
    const Result<struct stat> entry = parent.listedSubdirectory(dosName, listed);
    if (!entry)
        return failed(Kind::Failed, entry.error());
    const std::string name(dosName);
    // A link is moved as itself, so there is no tree below it to check.
    if (!S_ISLNK(entry->st_mode)) {
        const UniqueFd start(
            ::openat(parent.descriptor(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat startStat;
        if (!start.valid() || ::fstat(start.get(), &startStat) != 0)
            return failed(Kind::Failed, lastError());
        // Makes sure that the directory opened for the walk is the one just looked up, not another
        // put under its name in between.
        if (!(identityOf(startStat) == identityOf(*entry)))
            return failed(Kind::Failed, folderChangedError(parent.dosPath().child(dosName), "nothing was done to it"));
        const Result<std::uint64_t> parentMount = mountIdAt(parent.descriptor(), ".");
        const Result<std::uint64_t> startMount = mountIdAt(start.get(), ".");
        if (!parentMount || !startMount)
            return failed(Kind::Failed, parentMount ? startMount.error() : parentMount.error());
        // Refuses a directory that is itself a mount point. Mount ids, where the kernel gives
        // them, also reveal a bind mount, which has the same device as its surroundings.
        if (*parentMount != *startMount)
            return failed(Kind::Failed, otherFileSystemError(name));
        // What a deletion refuses stops the whole move: a read-only file, another mount inside.
        const Status movable = visitTree(start.get(), *startMount, [](const TreeEntry& e) -> Status {
            // The first error returned here ends the walk, and since nothing has been moved yet
            // the tree stays whole.
            if (e.otherMount)
                return otherFileSystemError(e.name);
            if (S_ISREG(e.st.stx_mode) && (e.st.stx_mode & S_IWUSR) == 0)
                return errorFromErrno(EACCES);
            return {};
        });
        if (!movable)
            return failed(Kind::Failed, movable.error());
    }
    // Runs after the checks have passed; it looks the entry up again by name and also handles the
    // link skipped above.
    return moveToTrash(places, parent, dosName);
}

namespace {

// The open trash of trashed when its entry is still the one moved there, with its info file.
Result<OpenTrash> trashHolding(const TrashedFile& trashed)
{
    // Passes the recorded device, so another file system now mounted in that place is refused.
    Result<OpenTrash> trash = reopenTrash(trashed.trashDir, trashed.device);
    if (!trash)
        return trash.error();
    struct stat st;
    struct stat info;
    // Both halves must be there: an entry without its info file counts as gone, just as a missing
    // entry does.
    if (::fstatat(trash->files.get(), trashed.entryName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        ::fstatat(trash->info.get(), (trashed.entryName + std::string(kInfoSuffix)).c_str(), &info,
                  AT_SYMLINK_NOFOLLOW) != 0)
        return errorFromErrno(ENOENT);
    // A directory is compared by inode and kind alone, because its size and time can change with
    // the entries in it. A file must match in size and time too.
    if (static_cast<std::uint64_t>(st.st_ino) != trashed.inode || S_ISDIR(st.st_mode) != trashed.directory ||
        (!trashed.directory && (static_cast<std::int64_t>(st.st_size) != trashed.size ||
                                static_cast<std::int64_t>(st.st_mtime) != trashed.mtime)))
        return Error{ESTALE, "The Trash's " + trashed.entryName + " has changed since it was deleted"};
    return trash;
}

} // namespace

bool stillInTrash(const TrashedFile& trashed)
{
    // Any failure gives false, also a trash that cannot be opened.
    return trashHolding(trashed).ok();
}

Status restoreFromTrash(const TrashedFile& trashed, const ListedDir& dir, std::string_view dosName, bool replace)
{
    if (Result<std::string> checked = dir.entryName(dosName); !checked)
        return checked.error();
    Result<OpenTrash> trash = trashHolding(trashed);
    if (!trash)
        return trash.error();
    const std::string name(dosName);
    // The first try does not replace, so without the replace flag a taken name comes back as
    // EEXIST and both files stay.
    int moved = renameNoReplace(trash->files.get(), trashed.entryName.c_str(), dir.descriptor(), name.c_str());
    if (moved == EEXIST && replace) {
        struct stat existing;
        if (::fstatat(dir.descriptor(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0)
            return lastError();
        // With a directory on either side nothing is replaced; a plain rename could put a
        // directory over an empty one.
        if (S_ISDIR(existing.st_mode) || trashed.directory)
            return errorFromErrno(EISDIR);
        // The rule of moveToTrash again: a read-only file is not lost to a restore either.
        if (S_ISREG(existing.st_mode) && (existing.st_mode & S_IWUSR) == 0)
            return errorFromErrno(EACCES);
        // The rename swaps the file in as one step, so the name is not missing in between.
        moved =
            ::renameat(trash->files.get(), trashed.entryName.c_str(), dir.descriptor(), name.c_str()) == 0 ? 0 : errno;
    }
    // The info file goes after the entry is back in place, so a failed restore leaves the trash
    // entry complete.
    if (moved != 0)
        return errorFromErrno(moved);
    ::unlinkat(trash->info.get(), (trashed.entryName + std::string(kInfoSuffix)).c_str(), 0);
    // The result is dropped, because the directory is already restored and a leftover size line
    // does not undo that.
    if (trashed.directory)
        (void)removeDirectorySize(*trash, trashed.entryName);
    return {};
}

} // namespace host

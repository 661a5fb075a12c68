#pragma once
// The directory a copy or move run writes into, read once so that each file's name check and
// host name cost no directory scan. It is held open for the run, and every file is written into
// the directory opened, whatever its path names by now; its names are read, and read again when
// someone else has changed it, from that directory.

#include "host/dir_identity.h"
#include "host/dos_path.h"
#include "host/result.h"
#include "host/unique_fd.h"

#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>

namespace host {

class Drives;
class ListedDir;

// How a name is looked up: on the disk and among the names read, or, for a write that refuses a
// taken name by itself (see Replace::Never), among the names read alone.
enum class NameLookup { OnDisk, AmongNamesRead };

class DestinationDir {
public:
    static Result<DestinationDir> open(const Drives& drives, const DosPath& dir);
    // Into the directory held open as dir.
    static Result<DestinationDir> open(const ListedDir& dir);

    const DosPath& dosPath() const { return m_dos; }
    const DirIdentity& identity() const { return m_identity; }
    // The open directory, for calls relative to it while this is alive.
    int descriptor() const { return m_dir.get(); }
    // A descriptor of the open directory of its own, for work that may outlast this one.
    UniqueFd duplicateDescriptor() const;
    // A name present in the directory now, in any case. Among the names read, a name someone
    // else gave a moment ago may be missing still (a directory's time changes in ticks).
    bool holds(std::string_view dosName, NameLookup lookup = NameLookup::OnDisk);
    // A name, in any case, among those read or written so far; the disk is not looked at.
    bool listed(std::string_view dosName) const { return m_names.count(lowerCase(dosName)) != 0; }
    // The host name a file of this name is written to in the open directory: the present name it
    // matches without regard to case, else the name itself. Refuses names a DOS path cannot carry.
    Result<std::string> hostNameFor(std::string_view dosName);
    // After a file was written under hostName (from hostNameFor).
    void added(const std::string& hostName);
    // The next question reads the directory again.
    void invalidate()
    {
        m_readAt = {};
        m_lastAbsent.clear();
    }

private:
    DestinationDir() = default;
    static Result<DestinationDir> opened(UniqueFd dir, const DosPath& dos);
    Status read();
    void refreshIfChanged();
    struct timespec modification() const;

    DosPath m_dos;
    UniqueFd m_dir; // the directory opened at the start, whose time tells of changes
    DirIdentity m_identity;
    std::unordered_map<std::string, std::string> m_names; // folded DOS name -> host name
    struct timespec m_readAt {};
    // The name the last holds() found in no case; hostNameFor asks about it next, with nothing
    // done in between, and need not look again.
    std::string m_lastAbsent;
};

} // namespace host

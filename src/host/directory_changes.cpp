/*
 * Collects changed file names up to a bound, dropping them all once it is passed. tooManyFiles
 * then stays set, and later names are not stored.
 */
#include "host/directory_changes.h"

#include <utility>

namespace host {

namespace {

void forgetNames(DirectoryChanges& changes)
{
    changes.tooManyFiles = true;
    changes.fileNames = {};
}

} // namespace

void noteFile(DirectoryChanges& changes, std::string_view hostName)
{
    changes.files = true;
    if (changes.tooManyFiles)
        return;
    changes.fileNames.emplace(hostName);
    // A name noted again adds nothing, so it takes the 1001st different name to get here.
    if (changes.fileNames.size() > kMostNamedFiles)
        forgetNames(changes);
}

void gather(DirectoryChanges& into, DirectoryChanges&& later)
{
    into.files |= later.files;
    into.directories |= later.directories;
    into.gone |= later.gone;
    into.overflowed |= later.overflowed;
    if (later.tooManyFiles)
        forgetNames(into);
    if (into.tooManyFiles)
        return;
    if (into.fileNames.empty())
        into.fileNames = std::move(later.fileNames);
    else
        into.fileNames.merge(later.fileNames);
    // merge leaves out names already present: 600 and 600 with 300 in common make 900, which stay
    // named.
    if (into.fileNames.size() > kMostNamedFiles)
        forgetNames(into);
}

} // namespace host

/*
 * Holds the fast listing functions to a slow reference, a single readdir loop that asks the same
 * rule functions about each entry. Each awkward tree is built under drive C and listed with
 * several patterns and masks: by the reference, by listFiles on different thread counts, from
 * names read beforehand, and by name in an opened directory. The results are reduced to one plain
 * record type and must agree in content and in order. Further tests cover the thread that yields
 * and the errors of directories that cannot be opened, read or searched.
 */
#include "host/file_listing.h"

#include "host/drives.h"
#include "host/file_attributes.h"
#include "host/listing_rules.h"
#include "host/unique_fd.h"
#include "support/case_name.h"
#include "support/drive_c.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using testing_support::drivesWithC;
using testing_support::TempTree;

namespace {

// One result with a copy of its name, so that both ways of listing compare with == and the record
// does not depend on the listing or dirent it came from.
struct Listed {
    std::string name;
    int attributes;
    std::int64_t size;
    std::int64_t mtime;
    bool operator==(const Listed&) const = default;
};

// gtest picks this up to print the elements when two lists differ.
std::ostream& operator<<(std::ostream& out, const Listed& l)
{
    return out << l.name << " attr " << l.attributes << " size " << l.size << " mtime " << l.mtime;
}

// The plain way: one readdir at a time in directory order, each entry judged by the listing's
// own rules.
std::vector<Listed> byEnumeration(const host::Drives& drives, const std::string& spec, int mask)
{
    std::vector<Listed> found;
    const host::Result<host::SearchDirectory> search = host::openSearchDirectory(drives, spec);
    EXPECT_TRUE(search) << spec << ": " << search.error().text;
    // fdopendir takes the descriptor over, so the closedir below closes it as well. After a failed
    // search dir stays null and the result is empty, which the caller asserts against.
    DIR* dir = search ? ::fdopendir(search->fd) : nullptr;
    if (!dir)
        return found;
    while (const dirent* e = ::readdir(dir)) {
        // This sees just the name, the type readdir gave and the pattern; an entry turned down
        // here is not looked up at all.
        if (!host::isSearchCandidate(e->d_name, e->d_type, search->pattern))
            continue;
        // An empty optional leaves the entry out. The name is copied before the next readdir,
        // which may overwrite the entry.
        if (const std::optional<host::ListedFacts> facts = host::listedFactsOf(::dirfd(dir), e->d_name, mask))
            found.push_back({host::dosNameFromHost(e->d_name), facts->attributes, facts->size, facts->mtime});
    }
    ::closedir(dir);
    return found;
}

std::vector<Listed> byListing(const host::FileListing& listing)
{
    std::vector<Listed> found;
    for (const host::ListedFile& f : listing.files)
        found.push_back({std::string(listing.nameOf(f)), f.attributes, f.size, f.mtime});
    return found;
}

// Every name of the directory, "." and ".." among them, in the order it lists them.
std::vector<std::string> hostNamesIn(const std::string& dirPath)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(dirPath.c_str());
    EXPECT_NE(dir, nullptr) << dirPath;
    // EXPECT_NE lets the function go on, and ASSERT_NE cannot be used where a value is returned,
    // so a null dir has to end the loop here.
    while (const dirent* e = dir ? ::readdir(dir) : nullptr)
        names.emplace_back(e->d_name);
    if (dir)
        ::closedir(dir);
    return names;
}

// Directories that make the listing decide something about many of their entries, each large
// enough (with its filler files) that the listing looks at them on several threads.
struct AwkwardTree {
    const char* what;
    std::function<void(TempTree&)> make;
};

// Varies names and sizes by index: every third file has no extension, and sizes run from 0 to 4
// bytes. With the stem "fill", i = 0 gives an empty fill0, i = 1 a one-byte fill1.txt and i = 3 a
// three-byte fill3, so both extension patterns of the test find something.
void fill(TempTree& tree, int count, const std::string& stem = "fill")
{
    for (int i = 0; i < count; ++i)
        tree.createFile(stem + std::to_string(i) + (i % 3 ? ".txt" : ""), std::string(static_cast<size_t>(i % 5), 'x'));
}

const AwkwardTree kTrees[] = {
    {"plain files only", [](TempTree& t) { fill(t, 3000); }},
    {"every kind of entry between the files",
     [](TempTree& t) {
         fill(t, 1500, "a");
         t.createFile(".hidden", "h");
         ASSERT_EQ(::chmod(t.createFile("locked.doc", "r").c_str(), 0444), 0);
         t.createDir("subdir");
         t.createDir(".hiddendir");
         ASSERT_EQ(::mkfifo(t.at("pipe").c_str(), 0644), 0);
         ASSERT_EQ(::symlink("locked.doc", t.at("link-to-file").c_str()), 0);
         ASSERT_EQ(::symlink("subdir", t.at("link-to-dir").c_str()), 0);
         ASSERT_EQ(::symlink("nowhere", t.at("dangling").c_str()), 0);
         // A second stem, because a repeated "a" would write over the first 1500 files.
         fill(t, 1500, "b");
     }},
    {"mostly links to a directory, few files",
     [](TempTree& t) {
         t.createDir("target");
         // The names end in .txt and readdir can report no more than a link, so each must be
         // followed to learn that it leads to a directory. Of the 300 files after them, 200 end in
         // .txt and 100 have no extension.
         for (int i = 0; i < 2100; ++i)
             ASSERT_EQ(::symlink("target", t.at("dir" + std::to_string(i) + ".txt").c_str()), 0);
         fill(t, 300);
     }},
    {"names a DOS path cannot carry as they are",
     [](TempTree& t) {
         fill(t, 2500);
         t.createFile("back\\slash.txt", "1");
         t.createFile("not-utf8-\xff\xfe.bin", "22");
         t.createFile("-rf", "333");
         // 205 bytes in all, within the 255 that common Linux file systems allow for a name.
         t.createFile(std::string(200, 'n') + ".long", "4444");
     }},
};

void PrintTo(const AwkwardTree& tree, std::ostream* out)
{
    *out << tree.what;
}

class ListingOfAwkwardTrees : public ::testing::TestWithParam<AwkwardTree> {};

TEST_P(ListingOfAwkwardTrees, ListsWhatTheEnumerationListsInItsOrderOnOneThreadOrMany)
{
    TempTree tree;
    GetParam().make(tree);
    const host::Drives drives = drivesWithC(tree);
    for (const char* pattern : {"*.*", "*.txt", "*."}) {
        for (const int mask : {host::kScanAttributes, 0}) {
            const std::string spec = std::string("C:\\") + pattern;
            const std::vector<Listed> expected = byEnumeration(drives, spec, mask);
            // Without this, two empty lists would agree and prove nothing.
            ASSERT_FALSE(expected.empty()) << pattern;
            // The order is compared too, so what several threads find has to come out in directory
            // order again.
            for (const unsigned threads : {1u, 4u, 0u}) {
                const host::FileListing listing = host::listFiles(drives, spec, mask, {}, threads);
                EXPECT_EQ(listing.error, 0);
                EXPECT_EQ(byListing(listing), expected) << pattern << " mask " << mask << ", " << threads << " threads";
            }
            // The same from a reading made before, as the tree hands it to the file list.
            host::Result<host::DirectoryNames> read = host::readDirectoryNames(drives, *host::DosPath::parse("C:\\"));
            ASSERT_TRUE(read);
            // The reading is moved away here, which is why every pattern and mask makes a new one.
            const host::FileListing fromReading = host::listFiles(std::move(*read), pattern, mask);
            EXPECT_EQ(fromReading.error, 0);
            EXPECT_EQ(byListing(fromReading), expected) << pattern << " mask " << mask << ", from a reading";
            // Looked at again by name in the directory opened: every name the directory has, in its
            // order, and one it no longer has.
            std::vector<std::string> names = hostNamesIn(tree.path());
            // This name fits "*.*" and "*.txt", so it gets as far as the lookup, whose failure
            // must neither add a file nor set the error.
            names.push_back("gone.txt");
            const host::UniqueFd dir(::open(tree.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            const host::FileListing byName = host::listNamedFiles(dir.get(), names, pattern, mask);
            EXPECT_EQ(byName.error, 0);
            EXPECT_EQ(byListing(byName), expected) << pattern << " mask " << mask << ", by name";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, ListingOfAwkwardTrees, ::testing::ValuesIn(kTrees), testing_support::NamedByWhat{});

TEST(FileListing, YieldsOnlyOnTheCallingThreadAndOftenEnough)
{
    TempTree tree;
    fill(tree, 5000);
    const std::thread::id caller = std::this_thread::get_id();
    int yields = 0;
    bool elsewhere = false;
    const host::ListingYield yield{[&] {
                                       ++yields;
                                       // Once set, the flag stays set, so a single call from
                                       // another thread is enough to fail the test.
                                       elsewhere = elsewhere || std::this_thread::get_id() != caller;
                                   },
                                   20};
    const host::FileListing listing = host::listFiles(drivesWithC(tree), "C:\\*.*", host::kScanAttributes, yield, 8);
    ASSERT_EQ(listing.files.size(), 5000u);
    EXPECT_FALSE(elsewhere);
    // The calling thread looks at some of the files itself, in steps of 20, and yields after each.
    EXPECT_GE(yields, 1);
    // The bound is 251: 250 steps of 20 if the calling thread looked at all 5000 files itself, and
    // one more.
    EXPECT_LE(yields, 5000 / 20 + 1);
}

TEST(FileListing, ADirectoryThatCannotBeOpenedOrReadReportsWhyAndListsNothing)
{
    TempTree tree;
    fill(tree, 10, "locked/f");
    const host::Drives drives = drivesWithC(tree);
    EXPECT_EQ(host::listFiles(drives, "C:\\missing\\*.*", host::kScanAttributes).error, ENOENT);
    EXPECT_EQ(host::listFiles(drives, "D:\\*.*", host::kScanAttributes).files.size(), 0u);
    EXPECT_NE(host::listFiles(drives, "D:\\*.*", host::kScanAttributes).error, 0);
    // The checks above do not depend on permission bits; those below do.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    ASSERT_EQ(::chmod(tree.at("locked").c_str(), 0300), 0); // searchable, not readable
    const host::FileListing listing = host::listFiles(drives, "C:\\locked\\*.*", host::kScanAttributes);
    EXPECT_EQ(listing.error, EACCES);
    EXPECT_TRUE(listing.files.empty());
    // Readable but not searchable: the names can be read, no file can be looked at.
    ASSERT_EQ(::chmod(tree.at("locked").c_str(), 0400), 0);
    // Here the failed lookups fail the whole listing, unlike a dangling link, which is just
    // skipped.
    EXPECT_EQ(host::listFiles(drives, "C:\\locked\\*.*", host::kScanAttributes).error, EACCES);
    host::Result<host::DirectoryNames> read = host::readDirectoryNames(drives, *host::DosPath::parse("C:\\locked"));
    ASSERT_TRUE(read);
    // Reading names needs the read bit alone. Ten are the ten files, so "." and ".." are not among
    // the entries.
    EXPECT_EQ(read->entries.size(), 10u);
    const host::FileListing fromReading = host::listFiles(std::move(*read), "*.*", host::kScanAttributes);
    EXPECT_EQ(fromReading.error, EACCES);
    EXPECT_TRUE(fromReading.files.empty());
    const host::UniqueFd held(::open(tree.at("locked").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(held.valid());
    // The file for i = 1 is called f1.txt, so no f1 exists; without the search bit both lookups
    // end in EACCES before that matters.
    const host::FileListing byName = host::listNamedFiles(held.get(), {"f0", "f1"}, "*.*", host::kScanAttributes);
    EXPECT_EQ(byName.error, EACCES);
    EXPECT_TRUE(byName.files.empty());
    ::chmod(tree.at("locked").c_str(), 0700);
}

} // namespace

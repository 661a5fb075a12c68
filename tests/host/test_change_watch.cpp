/*
 * Makes real changes in a temporary tree and compares them with what the watch reports, then tests
 * the report type by itself. A watch follows one directory at a time and gathers notices until
 * takeChanges() hands them over together, so a change has to fall between watch() and the take
 * that should see it. Names are given only while they tell the whole story; otherwise the reader
 * has to treat the directory as changed throughout.
 */
#include "host/change_watch.h"
#include "host/unique_fd.h"

#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::TempTree;

namespace {

// What one change outside the program makes the watch of the directory "w" report.
struct ChangeCase {
    const char* what;
    // A plain function pointer, so the lambdas can capture nothing and work only on the tree
    // passed in. They return void, as the ASSERT macros inside them require.
    void (*change)(TempTree&);
    bool files;
    bool directories;
    // Set when the watched directory itself was renamed or removed, not something in it.
    bool gone;
    std::set<std::string> names; // of the files reported
};

void appendTo(const std::string& path)
{
    std::ofstream(path, std::ios::app) << "more";
}

// Each row starts from the tree the test builds: w/old.txt, w/sub and other/in.txt. A rename
// within w reports both names, while a file moved in reports only its new one, because the
// directory it left is not watched.
const ChangeCase kCases[] = {
    {"a file made", [](TempTree& t) { t.createFile("w/new.txt", "x"); }, true, false, false, {"new.txt"}},
    {"a file removed",
     [](TempTree& t) { ASSERT_EQ(::unlink(t.at("w/old.txt").c_str()), 0); },
     true,
     false,
     false,
     {"old.txt"}},
    {"a file renamed",
     [](TempTree& t) { ASSERT_EQ(std::rename(t.at("w/old.txt").c_str(), t.at("w/OLD.TXT").c_str()), 0); },
     true,
     false,
     false,
     {"old.txt", "OLD.TXT"}},
    {"a file written", [](TempTree& t) { appendTo(t.at("w/old.txt")); }, true, false, false, {"old.txt"}},
    {"a file made read-only",
     [](TempTree& t) { ASSERT_EQ(::chmod(t.at("w/old.txt").c_str(), 0444), 0); },
     true,
     false,
     false,
     {"old.txt"}},
    {"a file moved in from elsewhere",
     [](TempTree& t) { ASSERT_EQ(std::rename(t.at("other/in.txt").c_str(), t.at("w/in.txt").c_str()), 0); },
     true,
     false,
     false,
     {"in.txt"}},
    {"a subdirectory made", [](TempTree& t) { t.createDir("w/newsub"); }, false, true, false, {}},
    {"a subdirectory removed",
     [](TempTree& t) { ASSERT_EQ(::rmdir(t.at("w/sub").c_str()), 0); },
     false,
     true,
     false,
     {}},
    {"the directory renamed",
     [](TempTree& t) { ASSERT_EQ(std::rename(t.at("w").c_str(), t.at("w2").c_str()), 0); },
     false,
     false,
     true,
     {}},
    {"a directory beside it removed",
     [](TempTree& t) {
         // rmdir refuses a directory that still has entries, so the file goes first.
         ASSERT_EQ(::unlink(t.at("other/in.txt").c_str()), 0);
         ASSERT_EQ(::rmdir(t.at("other").c_str()), 0);
     },
     false,
     false,
     false,
     {}},
};

TEST(ChangeWatch, EachKindOfChangeIsReportedAsWhatItTouched)
{
    for (const ChangeCase& k : kCases) {
        SCOPED_TRACE(k.what);
        // A new tree for each row keeps one change from altering the start of the next.
        TempTree tree;
        tree.createFile("w/old.txt", "old");
        tree.createDir("w/sub");
        tree.createFile("other/in.txt", "in");
        const auto watch = host::makeInotifyWatch();
        ASSERT_TRUE(watch->watch(tree.at("w")));
        EXPECT_EQ(watch->watched(), tree.at("w"));
        // What was made before the watch began must not be reported, or it would mix with the
        // row's own change.
        EXPECT_FALSE(watch->takeChanges().any());
        // A failed ASSERT in the change returns from the lambda only; the checks below still run.
        k.change(tree);
        const host::DirectoryChanges changes = watch->takeChanges();
        EXPECT_EQ(changes.files, k.files);
        EXPECT_EQ(changes.directories, k.directories);
        EXPECT_EQ(changes.gone, k.gone);
        EXPECT_EQ(std::set<std::string>(changes.fileNames.begin(), changes.fileNames.end()), k.names);
        // Holds for the rows without file changes too: a report with no file in it does not count
        // as naming files.
        EXPECT_EQ(changes.filesNamed(), k.files);
        EXPECT_FALSE(watch->takeChanges().any()) << "every notice is taken at once";
    }
}

TEST(ChangeWatch, ADirectoryRemovedIsReportedGoneAlsoWhileAnotherProgramHoldsItOpen)
{
    // A removed directory lives on in the kernel while a descriptor is open on it. A watch that
    // waited for its final end would say nothing in the held case.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held open" : "not held");
        TempTree tree;
        tree.createDir("w");
        const auto watch = host::makeInotifyWatch();
        ASSERT_TRUE(watch->watch(tree.at("w")));
        // As a shell whose working directory it is holds it.
        const host::UniqueFd holder(held ? ::open(tree.at("w").c_str(), O_RDONLY | O_DIRECTORY) : -1);
        ASSERT_EQ(holder.valid(), held);
        ASSERT_EQ(::rmdir(tree.at("w").c_str()), 0);
        EXPECT_TRUE(watch->takeChanges().gone);
    }
}

TEST(ChangeWatch, ChangesInsideASubdirectoryOrInADirectoryLeftAreNotReported)
{
    TempTree tree;
    tree.createDir("w/sub");
    tree.createDir("left");
    const auto watch = host::makeInotifyWatch();
    ASSERT_TRUE(watch->watch(tree.at("left")));
    // This notice is still unread when the watch moves to w, and must be dropped with the
    // directory it came from.
    tree.createFile("left/before.txt", "x");
    ASSERT_TRUE(watch->watch(tree.at("w")));
    tree.createFile("left/after.txt", "x");
    tree.createFile("w/sub/deep.txt", "x");
    EXPECT_FALSE(watch->takeChanges().any());
    watch->clear();
    EXPECT_EQ(watch->watched(), "");
    tree.createFile("w/cleared.txt", "x");
    EXPECT_FALSE(watch->takeChanges().any());
}

TEST(ChangeWatch, ADirectoryThatCannotBeWatchedIsRefusedWithTheHostsText)
{
    TempTree tree;
    tree.createFile("file.txt", "x");
    const auto watch = host::makeInotifyWatch();
    // Starting from a working watch shows that a failed call also ends the old one: watched() is
    // empty afterwards.
    ASSERT_TRUE(watch->watch(tree.at("")));
    const host::Status missing = watch->watch(tree.at("missing"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text, "No such file or directory");
    EXPECT_EQ(watch->watched(), "");
    EXPECT_FALSE(watch->watch(tree.at("file.txt")));
}

TEST(ChangeWatch, TenThousandChangesAreTakenAsOneReport)
{
    TempTree tree;
    tree.createDir("w");
    const auto watch = host::makeInotifyWatch();
    ASSERT_TRUE(watch->watch(tree.at("w")));
    // Nothing is taken during the loop, so all the notices pile up in the kernel's queue.
    for (int i = 0; i < 10000; ++i)
        tree.createFile("w/f" + std::to_string(i), "");
    // More notices than the kernel queues come as an overflow: anything may have changed.
    const host::DirectoryChanges changes = watch->takeChanges();
    EXPECT_TRUE(changes.files || changes.overflowed);
    // Or, should the kernel have kept them all, too many to name.
    EXPECT_FALSE(changes.filesNamed());
    EXPECT_TRUE(changes.fileNames.empty());
    EXPECT_FALSE(watch->takeChanges().any());
}

TEST(DirectoryChanges, FilesAreNamedOnceUpToTheirLimitAndGatheredReportsKeepTheLimit)
{
    host::DirectoryChanges first;
    EXPECT_FALSE(first.filesNamed());
    host::noteFile(first, "a.txt");
    host::noteFile(first, "a.txt");
    host::noteFile(first, "b.txt");
    EXPECT_EQ(first.fileNames, (std::unordered_set<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(first.filesNamed());

    host::DirectoryChanges later;
    host::noteFile(later, "b.txt");
    host::noteFile(later, "c.txt");
    host::gather(first, std::move(later));
    EXPECT_EQ(first.fileNames, (std::unordered_set<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_TRUE(first.filesNamed());

    host::DirectoryChanges many;
    // Adds kMostNamedFiles - 3 names, which with a.txt, b.txt and c.txt make exactly the limit.
    // Adding 3 to i avoids subtracting from an unsigned limit.
    for (size_t i = 0; i + 3 < host::kMostNamedFiles; ++i)
        host::noteFile(many, "f" + std::to_string(i));
    EXPECT_TRUE(many.filesNamed());
    host::gather(first, std::move(many));
    EXPECT_EQ(first.fileNames.size(), host::kMostNamedFiles);
    EXPECT_TRUE(first.filesNamed());
    // One name past the limit discards them all, since a partial list would pass for a complete
    // one.
    host::noteFile(first, "one more");
    EXPECT_TRUE(first.tooManyFiles);
    EXPECT_TRUE(first.fileNames.empty());
    EXPECT_FALSE(first.filesNamed());
    host::DirectoryChanges afterwards;
    host::noteFile(afterwards, "z.txt");
    // The mark has to carry over in this direction as well, from the report gathered into one that
    // was within the limit.
    host::gather(afterwards, std::move(first));
    EXPECT_FALSE(afterwards.filesNamed()) << "gathered with a report past the limit, the names are past it too";
    EXPECT_TRUE(afterwards.fileNames.empty());

    // Subdirectories are not files: the files named still say all.
    const struct {
        // A pointer to member lets one loop set a different mark in each row.
        bool host::DirectoryChanges::*mark;
        bool named;
    } marks[] = {{&host::DirectoryChanges::directories, true},
                 {&host::DirectoryChanges::gone, false},
                 {&host::DirectoryChanges::overflowed, false}};
    for (const auto& k : marks) {
        host::DirectoryChanges changes;
        host::noteFile(changes, "a.txt");
        changes.*k.mark = true;
        EXPECT_EQ(changes.filesNamed(), k.named);
    }
}

} // namespace

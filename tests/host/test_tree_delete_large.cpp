// Trees large enough to be deleted in pieces side by side: the outcome is the one of a walk
// one entry after another, in name order.

#include "support/tree_delete_at.h"

#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <thread>

using testing_support::TempTree;

namespace {

// 26 directories "a".."z" of 8 subdirectories with 12 files each: some 2,700 entries.
void makeLargeTree(TempTree& tree)
{
    for (char top = 'a'; top <= 'z'; ++top)
        for (int sub = 0; sub < 8; ++sub)
            for (int f = 0; f < 12; ++f)
                tree.createFile(
                    "top/" + std::string(1, top) + "/s" + std::to_string(sub) + "/f" + std::to_string(f) + ".txt", "x");
}

// lstat looks at the entry itself, so a symbolic link counts as existing whatever its target is.
bool exists(const TempTree& tree, const std::string& relative)
{
    struct stat st;
    return ::lstat(tree.at(relative).c_str(), &st) == 0;
}

// One way to spoil the large tree and the end it must lead to. error and stopsIn go together: a
// case with an error names the directory the walk stops in, a case without one leaves stopsIn
// null.
struct LargeTreeCase {
    const char* what;
    std::function<void(TempTree&)> spoil; // what the tree holds besides its files
    int error; // 0: the whole tree goes
    const char* stopsIn; // a top directory the walk stops in, else null
};

// On POSIX the mode of a file does not keep it from being unlinked, so the EACCES expected for the
// read-only file has to come from a check of the deletion itself. The hidden file and the pipe are
// expected to stay behind, which leaves their directory not empty.
const LargeTreeCase kCases[] = {
    {"nothing else", [](TempTree&) {}, 0, nullptr},
    {"links to a directory and a file outside",
     [](TempTree& t) {
         t.createFile("outside/sub/keep.txt", "keep");
         ASSERT_EQ(::symlink(t.at("outside").c_str(), t.at("top/c/s1/dirlink").c_str()), 0);
         ASSERT_EQ(::symlink(t.at("outside/sub/keep.txt").c_str(), t.at("top/q/filelink").c_str()), 0);
     },
     0, nullptr},
    {"a read-only file", [](TempTree& t) { ASSERT_EQ(::chmod(t.at("top/m/s3/f5.txt").c_str(), 0444), 0); }, EACCES,
     "m"},
    {"a hidden file", [](TempTree& t) { t.createFile("top/h/s7/.hidden", "h"); }, ENOTEMPTY, "h"},
    {"a named pipe", [](TempTree& t) { ASSERT_EQ(::mkfifo(t.at("top/k/s0/pipe").c_str(), 0644), 0); }, ENOTEMPTY, "k"},
};

class LargeTreeDelete : public ::testing::TestWithParam<LargeTreeCase> {};

TEST_P(LargeTreeDelete, EndsAsTheWalkInNameOrderEnds)
{
    TempTree tree;
    makeLargeTree(tree);
    tree.createFile("beside.txt", "beside");
    GetParam().spoil(tree);
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    host::TreeDeleteEvents events;
    events.beforeFile = [&](std::string_view, std::string_view) {
        // Once true it stays true, so a single call on another thread among the many fails the
        // test.
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
    };
    const host::Status status = testing_support::deleteTreeAt(tree.at("top"), events);
    EXPECT_FALSE(elsewhere) << "progress is reported on the calling thread only";
    EXPECT_EQ(tree.read("beside.txt"), "beside");
    if (GetParam().error == 0) {
        ASSERT_TRUE(status) << status.error().text;
        EXPECT_FALSE(exists(tree, "top"));
        // Just the case with links makes this directory. Its file must survive, because a link is
        // to be removed itself and not followed.
        if (exists(tree, "outside")) {
            EXPECT_EQ(tree.read("outside/sub/keep.txt"), "keep");
        }
        // stopsIn is null in the cases without an error, so they must not reach the lines below,
        // which read its first letter.
        return;
    }
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, GetParam().error) << status.error().text;
    // Directories before the one it stopped in are gone, those after it untouched.
    const char stop = GetParam().stopsIn[0];
    for (char top = 'a'; top <= 'z'; ++top) {
        const std::string dir = "top/" + std::string(1, top);
        if (top < stop) {
            EXPECT_FALSE(exists(tree, dir)) << dir;
        } else if (top > stop) {
            // One file stands for the whole directory: with a stop in "h", each of "i" to "z" must
            // still hold the file that was made last in it.
            EXPECT_TRUE(exists(tree, dir + "/s7/f11.txt")) << dir;
        }
    }
    // The entry that stopped the walk is still inside, so this directory must stand. What else is
    // left in it is not checked.
    EXPECT_TRUE(exists(tree, "top/" + std::string(1, stop)));
}

// gtest finds this overload by the argument's type and prints the case's text instead of the bytes
// of the struct.
void PrintTo(const LargeTreeCase& c, std::ostream* out)
{
    *out << c.what;
}

INSTANTIATE_TEST_SUITE_P(Trees, LargeTreeDelete, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LargeTreeCase>& info) {
                             std::string name = info.param.what;
                             // gtest takes letters, digits and underscores in a test name, so "a
                             // read-only file" becomes "a_read_only_file".
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace

/*
 * Runs host::readDirectory over real directories built in a TempTree. Each test opens the
 * descriptor itself and passes it in with a byte vector that it owns. Entries come back through a
 * callback whose return value decides whether the reading goes on, and the outcome comes back as a
 * host::Status.
 */
#include "host/directory_reader.h"

#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

using testing_support::TempTree;

namespace {

class OpenDirectory {
public:
    explicit OpenDirectory(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenDirectory() { ::close(m_fd); }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Long names, so that the entries take several batches.
std::string nameOf(int i)
{
    // The number keeps the names distinct: nameOf(7) is 200 times 'n' and then "7", 201 bytes.
    return std::string(200, 'n') + std::to_string(i);
}

} // namespace

TEST(DirectoryReader, ReadsEveryEntryOnceWithItsTypeAcrossBatchesAndWithAReusedBatch)
{
    TempTree tree;
    constexpr int kFiles = 4000;
    std::set<std::string> expected;
    for (int i = 0; i < kFiles; ++i) {
        tree.createFile("big/" + nameOf(i));
        expected.insert(nameOf(i));
    }
    tree.createDir("big/sub");
    tree.createFile("small/only");

    std::vector<char> batch;
    for (int pass = 0; pass < 2; ++pass) {
        // Opened anew in each pass, because a descriptor keeps its read position in the directory.
        OpenDirectory big(tree.at("big"));
        std::set<std::string> files;
        std::vector<std::string> dirs;
        int fullBatches = 0;
        const host::Status read = host::readDirectory(
            big.fd(), batch,
            [&](std::string_view name, unsigned char type) {
                // The view must be followed by a terminator, so that a callback can hand
                // name.data() to a C call.
                EXPECT_EQ(name.data()[name.size()], '\0');
                // The insert's result catches a repeated name, which comparing the finished sets
                // would hide.
                if (type == DT_DIR)
                    dirs.emplace_back(name);
                else
                    EXPECT_TRUE(files.emplace(name).second) << "listed twice: " << name;
                return 0;
            },
            [&] { ++fullBatches; });
        ASSERT_TRUE(read.ok()) << read.error().text;
        EXPECT_EQ(files, expected);
        EXPECT_EQ(dirs, std::vector<std::string>{"sub"}) << "without . and ..";
        EXPECT_GE(fullBatches, 1);

        // The batch still holds bytes from the big directory; if they were taken for entries,
        // additional names would show up here.
        OpenDirectory small(tree.at("small"));
        std::vector<std::string> names;
        ASSERT_TRUE(host::readDirectory(small.fd(), batch, [&](std::string_view name, unsigned char) {
                        names.emplace_back(name);
                        return 0;
                    }).ok());
        EXPECT_EQ(names, std::vector<std::string>{"only"});
    }
}

TEST(DirectoryReader, AnEntryThatFailsEndsTheReadingWithItsError)
{
    TempTree tree;
    for (int i = 0; i < 10; ++i)
        tree.createFile("dir/" + std::to_string(i));
    OpenDirectory dir(tree.at("dir"));
    std::vector<char> batch;
    int seen = 0;
    // The third call returns an errno value, so the count must stop at 3 although ten files exist.
    const host::Status read = host::readDirectory(
        dir.fd(), batch, [&](std::string_view, unsigned char) { return ++seen == 3 ? EOVERFLOW : 0; });
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().code, EOVERFLOW);
    EXPECT_FALSE(read.error().text.empty());
    EXPECT_EQ(seen, 3);
}

TEST(DirectoryReader, ADescriptorThatIsNoDirectoryReportsTheHostsError)
{
    TempTree tree;
    const std::string file = tree.createFile("plain", "x");
    // Opened without O_DIRECTORY, so the open succeeds and ENOTDIR has to come from the reading.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::vector<char> batch;
    const host::Status read = host::readDirectory(fd, batch, [](std::string_view, unsigned char) { return 0; });
    ::close(fd);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().code, ENOTDIR);
}

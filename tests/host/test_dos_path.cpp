#include "host/dos_path.h"

#include <gtest/gtest.h>

namespace {

// What an operation is handed for a text: the path, or the refusal the user reads.
struct PathText {
    const char* text;
    const char* dosPath; // the path's own text; nullptr when refused
    const char* filePath; // the same for a file in a directory
};

class OperationPath : public ::testing::TestWithParam<PathText> {};

TEST_P(OperationPath, IsThePathOrAMissingFile)
{
    const PathText& c = GetParam();
    const auto check = [&c](const host::Result<host::DosPath>& got, const char* expected) {
        if (expected) {
            ASSERT_TRUE(got) << got.error().text;
            EXPECT_EQ(got->text(), expected);
        } else {
            ASSERT_FALSE(got);
            EXPECT_EQ(got.error().text, "No such file or directory");
        }
    };
    SCOPED_TRACE(c.text);
    check(host::toDosPath(c.text), c.dosPath);
    check(host::toFilePath(c.text), c.filePath);
}

INSTANTIATE_TEST_SUITE_P(Cases, OperationPath,
                         ::testing::Values(PathText{"c:\\work\\one.txt", "C:\\work\\one.txt", "C:\\work\\one.txt"},
                                           PathText{"D:\\a\\..\\b", "D:\\b", "D:\\b"}, PathText{"a:", "A:\\", nullptr},
                                           PathText{"C:\\", "C:\\", nullptr}, PathText{"C:\\x\\..", "C:\\", nullptr},
                                           PathText{"", nullptr, nullptr}, PathText{"work\\one.txt", nullptr, nullptr},
                                           PathText{"\\\\server\\share", nullptr, nullptr}));

} // namespace

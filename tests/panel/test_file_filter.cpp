/*
 * Checks that panel::fileFilterRefusal turns down patterns with a slash, backslash or colon,
 * quoting the pattern in its text, and lets plain ones pass, even an empty one.
 */
#include "panel/file_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilter, APatternWithADirectoryOrDrivePartIsRefusedWithItsText)
{
    for (const char* pattern : {"..\\*.txt", "sub\\*.*", "c:*.*", "\\dos\\*.*", "a/*.txt", ":"}) {
        SCOPED_TRACE(pattern);
        const std::optional<std::string> refusal = panel::fileFilterRefusal(pattern);
        ASSERT_TRUE(refusal);
        EXPECT_NE(refusal->find(std::string("\"") + pattern + "\""), std::string::npos);
    }
    for (const char* pattern : {"*.*", "*.txt", "a?c.*", "", "*", ".hidden"})
        EXPECT_FALSE(panel::fileFilterRefusal(pattern)) << pattern;
}

} // namespace

/*
 * Puts tables of input through the two steps of reading a URI list: splitting the text into items
 * and decoding the escapes of a path. Both results depend on the argument alone, so the rows are
 * independent and can be added in any order.
 */
#include "fileops/uri_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

TEST(UriList, ItemsAreTheLinesThatAreNeitherCommentsNorEmpty)
{
    const struct {
        const char* what;
        std::string list;
        Items items;
    } cases[] = {
        {"CRLF lines", "file:///a\r\nfile:///b\r\n", {"file:///a", "file:///b"}},
        {"a last line without its end", "file:///a\r\nfile:///b", {"file:///a", "file:///b"}},
        {"bare LF lines", "file:///a\nfile:///b\n", {"file:///a", "file:///b"}},
        {"comments",
         "# dragged from a browser\r\nfile:///a\r\n#file:///b\r\nfile:///c\r\n",
         {"file:///a", "file:///c"}},
        {"empty lines and blanks around", "\r\n  file:///a \t\r\n\r\n", {"file:///a"}},
        {"only comments", "# one\r\n# two\r\n", {}},
        {"nothing", "", {}},
        {"a '#' inside a line is the URI's", "file:///a#b\r\n", {"file:///a#b"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(fileops::uriListItems(k.list), k.items);
    }
}

// No value means the path is refused: %2F would put a separator inside a name and %00 would end it
// early for C calls. Malformed escapes such as %zz and %4 stay as written. Decoding works on
// bytes, so %E9 gives the single byte E9 although that is not valid UTF-8.
TEST(UriList, APathIsDecodedUnlessAnEscapeWouldSplitOrCutAName)
{
    const struct {
        const char* encoded;
        std::optional<std::string> path;
    } cases[] = {
        {"/home/me/two%20words.txt", "/home/me/two words.txt"},
        {"/home/me/caf%E9.txt", "/home/me/caf\xe9.txt"},
        {"/home/me/caf%c3%a9.txt", "/home/me/caf\xc3\xa9.txt"},
        {"/home/me/100%.txt", "/home/me/100%.txt"},
        {"/home/me/%zz%4", "/home/me/%zz%4"},
        {"/home/me/a%2Fb.txt", std::nullopt},
        {"/home/me/a%2fb.txt", std::nullopt},
        {"/home/me/..%2F..%2Fetc%2Fpasswd", std::nullopt},
        {"/home/me/a%00.txt", std::nullopt},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.encoded);
        EXPECT_EQ(fileops::decodedUriPath(k.encoded), k.path);
    }
}

} // namespace

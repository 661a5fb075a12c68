/*
 * Checks how the extensions of a file list become the choices of a filter dialog. Lists built in
 * memory go through collectExtensions, which gives sorted extensions without repeats, and these go
 * with the current pattern into extensionOptions, which gives the captions, the checked choice and
 * the layout. The layout is also tested alone at the counts where its size changes.
 */
#include "panel/extension_filter.h"

#include "panel/entry_builders.h"

#include <gtest/gtest.h>

using namespace panel;
using panel_testing::fileEntry;

namespace {

// The list ends with an empty element, as the panel's lists do. Callers pass the number of names
// as the count, which leaves that element out.
std::vector<FileEntry> filesNamed(const std::vector<std::string>& names)
{
    std::vector<FileEntry> entries;
    for (const auto& n : names)
        entries.push_back(fileEntry(n));
    entries.emplace_back();
    return entries;
}

TEST(ExtensionFilter, OffersEachExtensionOnceInAscendingOrder)
{
    const auto entries = filesNamed({"setup.exe", "notes.txt", "main.c", "README", "more.txt", "x.c"});
    // Extensions shorter than three characters are filled up with blanks, so "c" is expected as "c
    // ", here and in its caption.
    const auto exts = collectExtensions(entries, 6);
    EXPECT_EQ(exts, (std::vector<std::string>{"c  ", "exe", "txt"}));
    const FilterExtOptions o = extensionOptions(exts, "*.*");
    EXPECT_EQ(o.captions, (std::vector<std::string>{"*.*", "*.c  ", "*.exe", "*.txt"}));
    EXPECT_EQ(o.checked, 0);
    EXPECT_EQ(o.layout.dialogWidth, 4920);
    EXPECT_EQ(o.layout.frameLeft, 1500);
    EXPECT_EQ(o.layout.frameWidth, 1230);
    EXPECT_EQ(o.layout.buttonLeft, 3690);
    // checked is an index into the captions: "*.*" is 0 and "*.exe" is 2, while a pattern that is
    // not among them gives -1.
    EXPECT_EQ(extensionOptions(exts, "*.exe").checked, 2);
    EXPECT_EQ(extensionOptions(exts, "a*.*").checked, -1);
}

TEST(ExtensionFilter, FilesWithoutAnExtensionAddNone)
{
    const auto entries = filesNamed({"README", ".profile", "Makefile"});
    EXPECT_TRUE(collectExtensions(entries, 3).empty());
    const FilterExtOptions o = extensionOptions({}, "*.*");
    EXPECT_EQ(o.captions, (std::vector<std::string>{"*.*"}));
    // Without extensions the dialog gets its widest form, the same as for 71 and more.
    EXPECT_EQ(o.layout.dialogWidth, 6870);
}

TEST(ExtensionFilter, TheDialogGrowsWithTheCount)
{
    struct Case {
        int count;
        FilterExtLayout layout;
    };
    // The counts stand on both sides of each change of size: 19 and 20, 39 and 40, 59 and 60, 70
    // and 71. The count 0 falls in with the largest.
    for (const Case c :
         {Case{1, {4920, 1500, 1230, 3690}}, Case{19, {4920, 1500, 1230, 3690}}, Case{20, {4920, 840, 2220, 3690}},
          Case{39, {4920, 840, 2220, 3690}}, Case{40, {4920, 50, 3150, 3690}}, Case{59, {4920, 50, 3150, 3690}},
          Case{60, {5745, 50, 4215, 4635}}, Case{70, {5745, 50, 4215, 4635}}, Case{71, {6870, 50, 5415, 5790}},
          Case{99, {6870, 50, 5415, 5790}}, Case{0, {6870, 50, 5415, 5790}}}) {
        const FilterExtLayout l = filterExtLayout(c.count);
        EXPECT_EQ(l.dialogWidth, c.layout.dialogWidth) << c.count;
        EXPECT_EQ(l.frameLeft, c.layout.frameLeft) << c.count;
        EXPECT_EQ(l.frameWidth, c.layout.frameWidth) << c.count;
        EXPECT_EQ(l.buttonLeft, c.layout.buttonLeft) << c.count;
    }
}

TEST(ExtensionFilter, MoreThanNinetyNineExtensionsOfferTheFirstAndSaySo)
{
    std::vector<std::string> names;
    for (int i = 0; i < 150; ++i) {
        char name[16];
        // The numbers run down from 149 to 000, so the list has to be sorted to put 000 first.
        std::snprintf(name, sizeof name, "f.%03d", 149 - i);
        names.push_back(name);
    }
    const auto entries = filesNamed(names);
    const auto exts = collectExtensions(entries, 150);
    ASSERT_EQ(exts.size(), 150u);
    const FilterExtOptions o = extensionOptions(exts, "*.*");
    // "*.*" and the first 99 extensions; caption 99 is therefore the extension at index 98, "098".
    ASSERT_EQ(o.captions.size(), 100u);
    EXPECT_EQ(o.captions[1], "*.000");
    EXPECT_EQ(o.captions[99], "*.098");
    EXPECT_EQ(o.offered, 99);
    EXPECT_EQ(o.found, 150);
}

} // namespace

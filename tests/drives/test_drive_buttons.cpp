/*
 * Checks how the ten hardware codes for drives A to J turn into a row of buttons. The codes come
 * from the [Hardware] section of an ini file or straight from a test, assignDriveButtons packs the
 * drives that get a button into a list, and driveKindOf picks the picture for a code. A typed
 * letter is then looked up in that same list, so its result depends on which drives were
 * configured.
 */
#include "drives/drive_buttons.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

using drives::DriveKind;
using drives::DriveKinds;

namespace {

std::string letters(const std::vector<drives::DriveButton>& buttons)
{
    std::string out;
    for (const auto& b : buttons)
        out += b.letter;
    return out;
}

std::vector<DriveKind> pictures(const std::vector<drives::DriveButton>& buttons)
{
    std::vector<DriveKind> out;
    for (const auto& b : buttons)
        out.push_back(drives::driveKindOf(b.code));
    return out;
}

} // namespace

TEST(DriveButtons, LettersAndPicturesFollowTheConfiguredKinds)
{
    // A code's place is its drive: 1 for A, 3 for C, 4 for D and 5 for F. B and E hold 0 and are
    // skipped, so the four buttons close up without gaps.
    const auto buttons = drives::assignDriveButtons(DriveKinds{1, 0, 3, 4, 0, 5, 0, 0, 0, 0});
    EXPECT_EQ(letters(buttons), "ACDF"); // buttons 4..9 stay hidden
    EXPECT_EQ(pictures(buttons),
              (std::vector{DriveKind::Floppy35, DriveKind::HardDisk, DriveKind::CdRom, DriveKind::RamDisk}));
}

TEST(DriveButtons, AssignmentTable)
{
    struct Case {
        DriveKinds kinds;
        const char* expected;
    };
    // A button needs a code above 0, except for A and C, which get theirs even with 0. In the last
    // case -1 at B and -4 at D add nothing, while 3 at E does.
    const Case cases[] = {
        {{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}, "ABC"},
        {{1, 1, 3, 3, 3, 3, 3, 3, 3, 3}, "ABCDEFGHIJ"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "AC"}, // A and C always have buttons
        {{100, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "AC"}, // what a missing section gives
        {{1, 0, 3, 0, 0, 0, 0, 0, 0, 3}, "ACJ"},
        {{1, -1, 3, -4, 3, 0, 0, 0, 0, 0}, "ACE"}, // negative codes are not drives
    };
    for (const Case& c : cases)
        EXPECT_EQ(letters(drives::assignDriveButtons(c.kinds)), c.expected);
}

TEST(DriveButtons, KindByCode)
{
    const std::pair<std::int16_t, DriveKind> cases[] = {
        {1, DriveKind::Floppy35}, {2, DriveKind::Floppy525}, {3, DriveKind::HardDisk},
        {4, DriveKind::CdRom},    {5, DriveKind::RamDisk},   {0, DriveKind::None},
        {6, DriveKind::None},     {100, DriveKind::None},    {-1, DriveKind::None}};
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(drives::driveKindOf(code), kind) << code;
}

TEST(DriveButtons, MissingSectionGivesAAndCWithoutPictures)
{
    testing_support::TempTree tree;
    const std::string ini = tree.createFile("zarn.ini", "[Preferences]\r\nShow=All\r\n");
    const DriveKinds kinds = drives::readHardwareKinds(ini);
    // Without the section A gets 100 and the other drives 0. Neither is a known kind, so A and C
    // below get their buttons but DriveKind::None as picture.
    EXPECT_EQ(kinds, (DriveKinds{100, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const auto buttons = drives::assignDriveButtons(kinds);
    EXPECT_EQ(letters(buttons), "AC");
    EXPECT_EQ(pictures(buttons), (std::vector{DriveKind::None, DriveKind::None}));
}

TEST(DriveButtons, HardwareKeysReadAsNumberPrefixes)
{
    testing_support::TempTree tree;
    const std::string ini = tree.createFile("zarn.ini", "[Hardware]\r\nA Drive= 1\r\nB Drive=2x\r\nC Drive=3\r\n"
                                                        "D Drive=\r\nE Drive=junk\r\nF Drive= 5\r\n"
                                                        "G Drive=1234567\r\n");
    EXPECT_EQ(drives::readHardwareKinds(ini), (DriveKinds{1, 2, 3, 0, 0, 5, 32767, 0, 0, 0}))
        << "G is cut to 6 characters, 123456, and held in 16 bits";
}

TEST(DriveButtons, TypedLetterPressesItsButton)
{
    const auto buttons = drives::assignDriveButtons(DriveKinds{1, 0, 3, 4, 0, 5, 0, 0, 0, 0}); // A C D F
    // The result is the place in the packed list, not the drive number: C is 1 because B has no
    // button, and F is 3 although it is the sixth drive.
    EXPECT_EQ(drives::buttonForKey(buttons, 'C'), 1);
    EXPECT_EQ(drives::buttonForKey(buttons, 'c'), 1);
    EXPECT_EQ(drives::buttonForKey(buttons, 'A'), 0);
    EXPECT_EQ(drives::buttonForKey(buttons, 'F'), 3);
    EXPECT_EQ(drives::buttonForKey(buttons, 'E'), std::nullopt);
    EXPECT_EQ(drives::buttonForKey(buttons, 'B'), std::nullopt);
    EXPECT_EQ(drives::buttonForKey(buttons, 'X'), std::nullopt);
}

TEST(DriveButtons, RebuildUnlessShownAndUnchanged)
{
    // Only this pair of flags spares the rebuild; buttons not yet shown are built even when
    // nothing has changed.
    EXPECT_FALSE(drives::needsRebuild(true, false));
    EXPECT_TRUE(drives::needsRebuild(true, true));
    EXPECT_TRUE(drives::needsRebuild(false, false));
    EXPECT_TRUE(drives::needsRebuild(false, true));
}

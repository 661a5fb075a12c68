#pragma once
// Drive C rooted at a temporary tree, every other letter unmapped.

#include "host/drives.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace testing_support {

inline host::Drives drivesWithC(const TempTree& tree)
{
    host::DriveRoots roots;
    roots[2] = tree.path();
    return host::Drives(roots);
}

// Drive C at the tree and drive D at another directory.
inline host::Drives drivesWithCAndD(const TempTree& tree, const std::string& d)
{
    host::DriveRoots roots;
    roots[2] = tree.path();
    roots[3] = d;
    return host::Drives(roots);
}

class DriveCTest : public ::testing::Test {
protected:
    TempTree tree;
    host::Drives drives = drivesWithC(tree);
};

} // namespace testing_support

#pragma once
// Waits that report to GoogleTest. Qt's QTRY_* macros record their failures with Qt's own test
// logger, which a GoogleTest run never reads, so a wait that times out there passes unseen.

#include <QTest>

// Lets events through until condition holds, for at most timeoutMs; a timeout fails the test.
#define EXPECT_EVENTUALLY_TIMEOUT(condition, timeoutMs)                                                                \
    EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, timeoutMs))                              \
        << "waited in vain for: " #condition
#define EXPECT_EVENTUALLY(condition) EXPECT_EVENTUALLY_TIMEOUT(condition, 5000)
#define ASSERT_EVENTUALLY(condition)                                                                                   \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, 5000))                                   \
        << "waited in vain for: " #condition
// As EXPECT_EQ once the two are equal or the wait is over, so a failure shows both values.
#define EXPECT_EVENTUALLY_EQ(actual, expected)                                                                         \
    do {                                                                                                               \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, 5000);                                           \
        EXPECT_EQ(actual, expected);                                                                                   \
    } while (false)

#include "panel/refresh_pace.h"

#include <gtest/gtest.h>

namespace {

TEST(RefreshPace, ChangesSettleFirstAndRefreshesKeepTheirPeriodAndLeaveHalfTheTimeFree)
{
    const struct {
        const char* what;
        panel::RefreshPace pace;
        std::int64_t noticedAt;
        std::int64_t due;
    } cases[] = {
        {"the first change waits only for its burst to settle", {}, 5000, 5100},
        {"long after the last refresh, the same", {1000, 20}, 5000, 5100},
        {"just after a quick refresh, the period is kept", {1000, 20}, 1050, 1300},
        {"near the end of the period, settling still counts", {1000, 20}, 1250, 1350},
        {"a slow scan leaves as much time free as it took", {1000, 800}, 1800, 2600},
        {"a scan of seconds is repeated no sooner than twice its time", {0, 3000}, 3000, 6000},
    };
    for (const auto& k : cases)
        EXPECT_EQ(panel::refreshDue(k.pace, k.noticedAt, panel::RefreshKind::Rescan), k.due) << k.what;
}

TEST(RefreshPace, ChangesOfNamedFilesSettleForAMomentAndLeaveHalfTheTimeFree)
{
    const struct {
        const char* what;
        panel::RefreshPace pace;
        std::int64_t noticedAt;
        std::int64_t due;
    } cases[] = {
        {"the first change settles for a moment only", {}, 5000, 5020},
        {"just after a quick refresh, no period is kept", {1000, 5}, 1010, 1030},
        {"a refresh of 30 ms leaves as much time free", {1000, 30}, 1010, 1060},
        {"after a slow rescan, as much time is left free as it took", {1000, 800}, 1800, 2600},
    };
    for (const auto& k : cases)
        EXPECT_EQ(panel::refreshDue(k.pace, k.noticedAt, panel::RefreshKind::NamedFiles), k.due) << k.what;
}

} // namespace

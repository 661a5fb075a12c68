/*
 * Pins down when a noticed change may trigger a refresh, as a table of last-refresh paces, notice
 * times and due times. The latest of the limits that apply wins, and the rows show each limit
 * winning in turn.
 */
#include "panel/refresh_pace.h"

#include <gtest/gtest.h>

namespace {

using panel::RefreshKind;

TEST(RefreshPace, ChangesSettleFirstAndRefreshesKeepTheirPeriodAndLeaveHalfTheTimeFree)
{
    // The pace holds the last refresh's start and its duration. Noticed at 1050 after {1000, 20},
    // a rescan would settle by 1150, but the period of 300 from the start gives 1300; after {1000,
    // 800}, twice the duration gives 2600.
    const struct {
        const char* what;
        RefreshKind kind;
        panel::RefreshPace pace;
        std::int64_t noticedAt;
        std::int64_t due;
    } cases[] = {
        {"the first change waits only for its burst to settle", RefreshKind::Rescan, {}, 5000, 5100},
        {"long after the last refresh, the same", RefreshKind::Rescan, {1000, 20}, 5000, 5100},
        {"just after a quick refresh, the period is kept", RefreshKind::Rescan, {1000, 20}, 1050, 1300},
        {"near the end of the period, settling still counts", RefreshKind::Rescan, {1000, 20}, 1250, 1350},
        {"a slow scan leaves as much time free as it took", RefreshKind::Rescan, {1000, 800}, 1800, 2600},
        {"a scan of seconds is repeated no sooner than twice its time", RefreshKind::Rescan, {0, 3000}, 3000, 6000},
        {"a change of named files settles for a moment only", RefreshKind::NamedFiles, {}, 5000, 5020},
        {"just after a quick refresh, named files keep no period", RefreshKind::NamedFiles, {1000, 5}, 1010, 1030},
        {"a refresh of named files of 30 ms leaves as much time free", RefreshKind::NamedFiles, {1000, 30}, 1010, 1060},
        {"after a slow rescan, named files too leave as much time free",
         RefreshKind::NamedFiles,
         {1000, 800},
         1800,
         2600},
    };
    for (const auto& k : cases)
        EXPECT_EQ(panel::refreshDue(k.pace, k.noticedAt, k.kind), k.due) << k.what;
}

} // namespace

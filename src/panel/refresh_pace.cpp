/*
 * Picks the later of a settle delay and a spacing counted from the last refresh's start.
 */
#include "panel/refresh_pace.h"

#include <algorithm>

namespace panel {

std::int64_t refreshDue(const RefreshPace& pace, std::int64_t noticedAt)
{
    const std::int64_t settled = noticedAt + kSettleMs;
    if (pace.lastStart < 0)
        return settled;
    // With lastStart 1000 and lastCost 400, a change noticed at 1100 gives max(1200, 1000 + 800) =
    // 1800.
    return std::max(settled, pace.lastStart + std::max(kMinPeriodMs, 2 * pace.lastCost));
}

} // namespace panel

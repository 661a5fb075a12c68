/*
 * Works out the earliest start of a refresh from the settling time and the cost of the last one.
 */
#include "panel/refresh_pace.h"

#include <algorithm>

namespace panel {

std::int64_t refreshDue(const RefreshPace& pace, std::int64_t noticedAt, RefreshKind kind)
{
    const bool named = kind == RefreshKind::NamedFiles;
    const std::int64_t settled = noticedAt + (named ? kNamedSettleMs : kSettleMs);
    if (pace.lastStart < 0)
        return settled;
    // With lastStart 1000 and lastCost 400, neither kind starts before 1800.
    return std::max(settled, pace.lastStart + std::max(named ? 0 : kMinPeriodMs, 2 * pace.lastCost));
}

} // namespace panel

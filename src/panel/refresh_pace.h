#pragma once
// When the view may follow a change on disk: a burst of changes settles into one rescan, and a
// directory that never stops changing is rescanned a few times a second at most, and never so
// often that rescanning takes more than half the time. A change of files the notices name is
// applied without a rescan, at a small cost: it settles for a moment only and needs no period
// beyond that half of the time.

#include <cstdint>

namespace panel {

inline constexpr std::int64_t kSettleMs = 100;
inline constexpr std::int64_t kMinPeriodMs = 300;
inline constexpr std::int64_t kNamedSettleMs = 20;

enum class RefreshKind { Rescan, NamedFiles };

// Times in milliseconds on a steady clock.
struct RefreshPace {
    std::int64_t lastStart = -1; // -1 before the first refresh
    std::int64_t lastCost = 0; // how long the last refresh took
};

// The time at which the refresh of that kind for changes first noticed at noticedAt may start.
std::int64_t refreshDue(const RefreshPace& pace, std::int64_t noticedAt, RefreshKind kind);

} // namespace panel

#!/usr/bin/env bash
# How many compilers a build runs at once: one per processor, but no more than the free memory
# holds at about 2 GiB each (a sanitized window test needs that much), so that builds side by
# side, or beside other work, are not killed for memory.
set -euo pipefail
available_kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
jobs=$(nproc)
by_memory=$((available_kib / (2 * 1024 * 1024)))
((by_memory < jobs)) && jobs=$by_memory
((jobs < 1)) && jobs=1
echo "$jobs"

#pragma once
// The peak resident size of this process so far, printed on stderr as "peak-rss-kib N".

#include <cstdio>
#include <fstream>
#include <string>

inline void reportPeakMemory()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            std::fprintf(stderr, "peak-rss-kib %lld\n", std::stoll(line.substr(6)));
}

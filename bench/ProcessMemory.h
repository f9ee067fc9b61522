#pragma once
// The resident memory of this process, for benchmarks that report what they keep.

#include <unistd.h>

#include <cstdio>

inline long RssKib()
{
    long size = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

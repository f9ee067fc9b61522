#pragma once
// The run-time library's time with milliseconds.

#include <ctime>

struct _timeb {
    time_t time = 0;               // seconds since 1970
    unsigned short millitm = 0;    // milliseconds
    short timezone = 0;            // minutes west of UTC
    short dstflag = 0;
};

void _ftime(_timeb* result);

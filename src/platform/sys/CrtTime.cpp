/*
 * Fills the structure from the system clock, cutting microseconds down to milliseconds, and takes
 * the zone fields from local time at that moment.
 */
#include "platform/sys/CrtTime.h"

#include <sys/time.h>

void _ftime(_timeb* result)
{
    if (!result)
        return;
    timeval now{};
    gettimeofday(&now, nullptr);
    result->time = now.tv_sec;
    result->millitm = static_cast<unsigned short>(now.tv_usec / 1000);
    tm local{};
    localtime_r(&result->time, &local);
    result->timezone = static_cast<short>(-local.tm_gmtoff / 60);
    result->dstflag = static_cast<short>(local.tm_isdst > 0);
}

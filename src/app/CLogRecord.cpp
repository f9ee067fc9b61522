/*
 * Maps log levels to names through a range-checked table.
 */
#include "app/CLogRecord.h"

const char* CLogRecord::LevelName(int level)
{
    // Indexed by level, so the order must follow LOG_ALL to LOG_OFF.
    static const char* const names[] = {"ALL", "FINEST", "FINER", "FINE", "CONFIG", "INFO", "WARNING", "SEVERE", "OFF"};
    return level >= LOG_ALL && level <= LOG_OFF ? names[level] : "";
}

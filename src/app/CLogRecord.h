#pragma once
// One log record, made by a logger for one call and passed to its handlers.

#include "platform/core/CString.h"
#include "platform/sys/CrtTime.h"

#define LOG_ALL 0
#define LOG_FINEST 1
#define LOG_FINER 2
#define LOG_FINE 3
#define LOG_CONFIG 4
#define LOG_INFO 5
#define LOG_WARNING 6
#define LOG_SEVERE 7
#define LOG_OFF 8

class CLogRecord {
public:
    // "ALL" to "OFF" for levels 0 to 8; "" for anything else.
    static const char* LevelName(int level);

    int level = LOG_ALL;
    CString loggerName;
    CString message;
    _timeb time;
    int sequence = 0;
    CString sourceFile;
    int sourceLine = 0;
    unsigned long threadId = 0;
    unsigned long processId = 0;
};

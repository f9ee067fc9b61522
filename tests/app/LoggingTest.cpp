/*
 * Checks the log record layouts and how a file handler names, filters, numbers, rolls and writes
 * its output, both alone and behind a CLogger. Records are either a fixed sample passed straight
 * to publish, or come from Log calls, where the logger fills in the time and the IDs. Results are
 * judged by return values, counters and the text read back from disk or standard error. The
 * fixture pins the process-wide time zone to UTC, so formatted times can be compared as exact
 * strings.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <cstdio>
#include <vector>

#include "../support/ScratchDir.h"
#include "app/CFileLogHandler.h"
#include "app/CLogger.h"
#include "platform/sys/Process.h"

using sarvo::test::ScratchDir;

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees the scratch directory or
// saved zone of another.
class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied because getenv returns a pointer into the environment, which the
        // setenv below may overwrite. hadTz is kept apart so that an unset variable and an empty
        // one can each be restored as they were.
        const char* tz = std::getenv("TZ");
        savedTz = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // The C library keeps its own copy of the zone, and tzset refreshes it from the changed
        // variable.
        tzset();
    }
    void TearDown() override
    {
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    static CLogRecord Record(const char* message)
    {
        CLogRecord r;
        r.level = LOG_WARNING;
        r.loggerName = "main";
        r.message = message;
        // The first number is midnight; 3723 seconds are 3600 + 120 + 3, hence 01:02:03.
        r.time.time = 1173052800 + 3723;  // 5 March 2007, 01:02:03 UTC
        // A one-digit value shows that milliseconds are printed without padding: 7 gives ".7", not
        // ".007".
        r.time.millitm = 7;
        r.sequence = 4;
        r.sourceFile = "src\\jsSyslog";
        r.sourceLine = 81;
        r.threadId = 11;
        r.processId = 22;
        return r;
    }

    ScratchDir dir;
    std::string savedTz;
    bool hadTz = false;
};

}  // namespace

// The second argument of FormatRecord picks the layout: 2 is time and message, 1 a single
// tab-separated line, 0 one field per line after a line break. 3 matches no layout and gives an
// empty string.
TEST_F(LoggingTest, RecordLayouts)
{
    const CLogRecord r = Record("hello");
    EXPECT_EQ(std::string(CLogHandler::FormatTime(r.time)), "05/03/2007 01:02:03.7");
    EXPECT_EQ(std::string(CLogHandler::FormatRecord(r, 2)), "[05/03/2007 01:02:03.7]\t:\t hello\n");
    EXPECT_EQ(std::string(CLogHandler::FormatRecord(r, 1)),
              "Level: WARNING\tTime: 05/03/2007 01:02:03.7\tSequence: 4\tThread ID: 11\tProcess ID: 22\t"
              "Message: hello\n");
    EXPECT_EQ(std::string(CLogHandler::FormatRecord(r, 0)),
              "\nLogger name: main\nLevel: WARNING\nTime: 05/03/2007 01:02:03.7\nSequence: 4\n"
              "Source file: src\\jsSyslog\nSource line: 81\nThread ID: 11\nProcess ID: 22\nMessage: hello\n");
    EXPECT_EQ(std::string(CLogHandler::FormatRecord(r, 3)), "");

    CLogRecord late = r;
    late.time.millitm = 999;
    EXPECT_EQ(std::string(CLogHandler::FormatTime(late.time)), "05/03/2007 01:02:03.999");

    // The position in this array is the numeric level, so a level inserted in the middle shifts
    // the names after it.
    const char* names[] = {"ALL", "FINEST", "FINER", "FINE", "CONFIG", "INFO", "WARNING", "SEVERE", "OFF"};
    for (int level = 0; level <= 8; ++level)
        EXPECT_STREQ(CLogRecord::LevelName(level), names[level]);
}

TEST_F(LoggingTest, FileNamesCarryTheDateAndIndex)
{
    mkdir(dir.Path("logs").c_str(), 0755);
    CFileLogHandler handler(LOG_ALL, CString((dir.path() + "\\logs\\app").c_str()), 0x100000, 0);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string expected = dir.path() + "\\logs\\app_" + std::to_string(local.tm_year + 1900) + "_" +
                                 std::to_string(local.tm_mon + 1) + "_" + std::to_string(local.tm_mday) + "_0.log";
    EXPECT_EQ(std::string(handler.CurrentFileName()), expected);

    handler.SetFormat(2);
    CLogger logger("app");
    logger.AddHandler(&handler);
    logger.Log(LOG_INFO, "src\\jsSyslog", 81, "written");
    // The handler reports its name with backslashes, yet the file is found under logs/ with
    // forward slashes, so the separators are converted when the file is opened.
    const std::string path = dir.Path("logs/" + expected.substr(expected.rfind('\\') + 1));
    const std::string text = ScratchDir::Read(path);
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0, millis = -1, used = 0;
    // %n is not counted in the result, hence 7 for eight targets. It stores the offset just after
    // the closing bracket, where the comparison of the remaining text starts.
    ASSERT_EQ(std::sscanf(text.c_str(), "[%2d/%2d/%4d %2d:%2d:%2d.%d]%n", &day, &month, &year, &hour, &minute,
                          &second, &millis, &used),
              7)
        << text;
    EXPECT_EQ(year, local.tm_year + 1900);
    EXPECT_TRUE(millis >= 0 && millis < 1000);
    EXPECT_EQ(text.substr(static_cast<size_t>(used)), "\t:\t written\n");
}

TEST_F(LoggingTest, ThresholdSkipsRecordsWithoutCountingThem)
{
    CFileLogHandler off(LOG_OFF, CString(dir.Path("off").c_str()), 0, 0);
    CFileLogHandler warnings(LOG_WARNING, CString(dir.Path("warn").c_str()), 0, 0);
    CLogRecord r = Record("x");
    r.level = LOG_SEVERE;
    // A skipped record still returns 1, because 0 is kept for failed output. SEVERE is level 7 and
    // OFF is 8, so even the highest real level stays below this threshold.
    EXPECT_EQ(off.publish(r), 1);
    EXPECT_EQ(off.GetSequence(), 0);
    r.level = LOG_INFO;
    EXPECT_EQ(warnings.publish(r), 1);
    EXPECT_EQ(warnings.GetSequence(), 0);
    // Skipping happens before the file is opened, so not even an empty file may appear. The first
    // record at the threshold itself creates it.
    EXPECT_EQ(dir.TempFileCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(std::string(warnings.CurrentFileName())));
    r.level = LOG_WARNING;
    EXPECT_EQ(warnings.publish(r), 1);
    EXPECT_EQ(warnings.GetSequence(), 1);
    EXPECT_TRUE(std::filesystem::exists(std::string(warnings.CurrentFileName())));
}

TEST_F(LoggingTest, SequenceCountsPerHandlerAcrossLoggers)
{
    // With a limit of 0 the file does not roll here: both records end up in the same one.
    CFileLogHandler handler(LOG_ALL, CString(dir.Path("seq").c_str()), 0, 0);
    handler.SetFormat(1);
    CLogger first("first");
    CLogger second("second");
    first.AddHandler(&handler);
    second.AddHandler(&handler);
    first.AddHandler(&handler);  // already there
    EXPECT_EQ(first.HandlerCount(), 1);
    first.Log(LOG_INFO, "f", 1, "one");
    second.Log(LOG_INFO, "f", 2, "two");
    const std::string text = ScratchDir::Read(std::string(handler.CurrentFileName()));
    EXPECT_NE(text.find("Sequence: 0\tThread ID: " + std::to_string(GetCurrentThreadId()) + "\tProcess ID: " +
                        std::to_string(GetCurrentProcessId()) + "\tMessage: one\n"),
              std::string::npos);
    // The second record comes from another logger but gets number 1, since the count belongs to
    // the handler they share.
    EXPECT_NE(text.find("Sequence: 1\t"), std::string::npos);
    EXPECT_NE(text.find("Message: two\n"), std::string::npos);
}

TEST_F(LoggingTest, FullFileRollsToTheNextIndexForGood)
{
    constexpr unsigned long kLimit = 1048576;
    CFileLogHandler handler(LOG_ALL, CString(dir.Path("app").c_str()), kLimit, 0);
    const std::string first = std::string(handler.CurrentFileName());
    // The file is filled to exactly the limit beforehand, which already counts as full: the next
    // record must go to index 1 and leave these bytes untouched.
    dir.Write(first.substr(first.rfind('/') + 1), std::string(kLimit, 'x'));

    CLogRecord r = Record("after the limit");
    EXPECT_EQ(handler.publish(r), 1);
    EXPECT_EQ(handler.GetFileIndex(), 1);
    const std::string second = std::string(handler.CurrentFileName());
    EXPECT_NE(second, first);
    EXPECT_EQ(std::filesystem::file_size(first), kLimit);
    // The sample record carries sequence 4, but the handler writes its own count, 0. Without a
    // SetFormat call the layout is 0.
    EXPECT_EQ(ScratchDir::Read(second), "\nLogger name: main\nLevel: WARNING\nTime: 05/03/2007 01:02:03.7\nSequence: 0\n"
                                        "Source file: src\\jsSyslog\nSource line: 81\nThread ID: 11\nProcess ID: 22\n"
                                        "Message: after the limit\n");
    r = Record("later");
    EXPECT_EQ(handler.publish(r), 1);
    EXPECT_EQ(handler.GetFileIndex(), 1);
    EXPECT_EQ(std::filesystem::file_size(first), kLimit);
    EXPECT_NE(ScratchDir::Read(second).find("Message: later\n"), std::string::npos);

    // Just under the limit still takes the record.
    CFileLogHandler under(LOG_ALL, CString(dir.Path("under").c_str()), 100, 0);
    const std::string name = std::string(under.CurrentFileName());
    // The size is compared before writing, without adding the new record: 99 is below 100, so the
    // record goes in although the file then exceeds the limit.
    dir.Write(name.substr(name.rfind('/') + 1), std::string(99, 'x'));
    r = Record("fits");
    EXPECT_EQ(under.publish(r), 1);
    EXPECT_EQ(under.GetFileIndex(), 0);
}

TEST_F(LoggingTest, OutputFailuresReturnZeroAndOtherHandlersStillWrite)
{
    CFileLogHandler broken(LOG_ALL, CString(dir.Path("missing/dir/app").c_str()), 0, 0);
    CFileLogHandler fine(LOG_ALL, CString(dir.Path("fine").c_str()), 0, 0);
    CLogRecord r = Record("x");
    EXPECT_EQ(broken.publish(r), 0);
    CLogger logger("l");
    // The failing handler is added first, so the second one is reached only if the loop goes on
    // after a failure.
    logger.AddHandler(&broken);
    logger.AddHandler(&fine);
    logger.Log(LOG_INFO, "f", 1, "reaches fine");
    EXPECT_NE(ScratchDir::Read(std::string(fine.CurrentFileName())).find("reaches fine"), std::string::npos);
}

TEST_F(LoggingTest, StandardErrorHandlerWritesNoFile)
{
    // The last argument, 1, sends output to standard error. A file name is still formed, but
    // nothing is created under it.
    CFileLogHandler console(LOG_ALL, CString(dir.Path("console").c_str()), 0, 1);
    console.SetFormat(2);
    CLogRecord r = Record("to the console");
    testing::internal::CaptureStderr();
    EXPECT_EQ(console.publish(r), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[05/03/2007 01:02:03.7]\t:\t to the console\n");
    EXPECT_FALSE(std::filesystem::exists(std::string(console.CurrentFileName())));
}

TEST_F(LoggingTest, AtMost128HandlersAreKept)
{
    // The logger is given raw pointers, so the owning vector is declared first and therefore
    // destroyed after the logger.
    std::vector<std::unique_ptr<CFileLogHandler>> handlers;
    CLogger logger("many");
    for (int i = 0; i < 130; ++i) {
        // All share one name but are separate objects, so none is dropped as a duplicate; only the
        // capacity stops the count.
        handlers.push_back(std::make_unique<CFileLogHandler>(LOG_OFF, CString("unused"), 0, 1));
        logger.AddHandler(handlers.back().get());
    }
    EXPECT_EQ(logger.HandlerCount(), CLogger::kMaxHandlers);
    logger.AddHandler(nullptr);
    EXPECT_EQ(logger.HandlerCount(), CLogger::kMaxHandlers);
}

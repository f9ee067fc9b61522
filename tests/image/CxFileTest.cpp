/*
 * Runs one shared script of writes, seeks and reads against a stream in memory and one over a
 * runtime file, then checks what is particular to each. The script expects an empty stream open
 * for both reading and writing, and leaves the six bytes hello! in it with the position at 3. The
 * tests that call it go on from that state, so a change to the script changes the sizes and
 * offsets they expect.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "window/CxIOFile.h"
#include "window/CxMemFile.h"

namespace {

// The operations every CxFile shares, run against both kinds.
void ExerciseStream(CxFile& f)
{
    EXPECT_EQ(f.Write("hello", 1, 5), 5u);
    EXPECT_TRUE(f.PutC('!'));
    EXPECT_EQ(f.Tell(), 6);
    EXPECT_EQ(f.Size(), 6);
    EXPECT_TRUE(f.Flush());
    EXPECT_EQ(f.Error(), 0);

    // Two items of two bytes from offset 1 give ello and stop at offset 5, on the exclamation
    // mark. Eof is asked only after a GetC has failed, because a runtime stream sets its end flag
    // on the failed read, not on reaching the end.
    ASSERT_TRUE(f.Seek(1, SEEK_SET));
    // The zeros also terminate the string compared below, since Read adds no terminator.
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 2, 2), 2u);
    EXPECT_STREQ(buf, "ello");
    EXPECT_EQ(f.GetC(), '!');
    EXPECT_EQ(f.GetC(), EOF);
    EXPECT_TRUE(f.Eof());

    ASSERT_TRUE(f.Seek(-3, SEEK_END));
    EXPECT_EQ(f.Tell(), 3);
    EXPECT_EQ(f.Read(buf, 4, 1), 0u) << "only whole items are read";
    // Seeking from the end makes the next offset independent of where the short read stopped: 6 -
    // 2 = 4 is the o, and 5 - 3 = 2 is an l.
    ASSERT_TRUE(f.Seek(-2, SEEK_END));
    EXPECT_EQ(f.GetC(), 'o');
    ASSERT_TRUE(f.Seek(-3, SEEK_CUR));
    EXPECT_EQ(f.GetC(), 'l');
    EXPECT_EQ(f.Read(nullptr, 1, 1), 0u);
}

TEST(CxMemFile, GrowsAsItIsWritten)
{
    CxMemFile f;
    ExerciseStream(f);
    // The shared script ends at offset 3, so this would land at -97.
    EXPECT_FALSE(f.Seek(-100, SEEK_CUR));

    // A gap left by seeking past the end reads as zeros.
    ASSERT_TRUE(f.Seek(10, SEEK_SET));
    EXPECT_TRUE(f.PutC('x'));
    EXPECT_EQ(f.Size(), 11);
    const BYTE* data = f.GetBuffer(false);
    EXPECT_EQ(memcmp(data, "hello!\0\0\0\0x", 11), 0);

    std::string big(100000, 'z');
    ASSERT_TRUE(f.Seek(0, SEEK_END));
    EXPECT_EQ(f.Write(big.data(), 1, big.size()), big.size());
    EXPECT_EQ(f.Size(), 100011);

    // Passing true hands the block to the caller, who must release it with free. The file then
    // starts afresh, and the write below needs a new block.
    BYTE* taken = f.GetBuffer(true);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken[100010], 'z');
    free(taken);
    EXPECT_EQ(f.Size(), 0) << "after detaching the file is empty";
    EXPECT_EQ(f.Write("a", 1, 1), 1u);
}

TEST(CxMemFile, UsesAGivenBufferInPlaceUntilItOutgrowsIt)
{
    // Only four of the six bytes are given to the file, so e and f stand guard behind them.
    BYTE block[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
    {
        CxMemFile f(block, 4);
        EXPECT_EQ(f.Size(), 4);
        EXPECT_EQ(f.GetC(), 'a');
        EXPECT_TRUE(f.PutC('B'));
        EXPECT_EQ(block[1], 'B') << "written in place";
        ASSERT_TRUE(f.Seek(0, SEEK_END));
        EXPECT_EQ(f.Write("XY", 1, 2), 2u);
        EXPECT_EQ(f.Size(), 6);
        EXPECT_NE(f.GetBuffer(false), block);
        EXPECT_EQ(memcmp(f.GetBuffer(false), "aBcdXY", 6), 0);
    }
    EXPECT_EQ(memcmp(block, "aBcdef", 6), 0) << "nothing written past the given size";
}

TEST(CxMemFile, ClosedFileRefusesEverything)
{
    CxMemFile f;
    f.Write("abc", 1, 3);
    EXPECT_TRUE(f.Close());
    char c;
    EXPECT_EQ(f.Read(&c, 1, 1), 0u);
    EXPECT_EQ(f.Write("a", 1, 1), 0u);
    EXPECT_EQ(f.Size(), -1);
    EXPECT_EQ(f.Tell(), -1);
    EXPECT_EQ(f.GetC(), EOF);
    EXPECT_NE(f.Error(), 0);
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(f.Size(), 0);
}

TEST(CxIOFile, WrapsARuntimeStream)
{
    const std::string path = std::string(SARVO_TEST_BINARY_DIR) + "/cxiofile.bin";
    {
        CxIOFile f;
        EXPECT_EQ(f.Size(), -1);
        EXPECT_EQ(f.GetC(), EOF);
        EXPECT_FALSE(f.Open((path + ".missing/x").c_str(), "rb"));
        ASSERT_TRUE(f.Open(path.c_str(), "w+b"));
        ExerciseStream(f);
    }
    CxIOFile f;
    // The second stream sees the six bytes the shared script left on disk.
    ASSERT_TRUE(f.Open(path.c_str(), "rb"));
    EXPECT_EQ(f.Size(), 6);
    EXPECT_EQ(f.Write("x", 1, 1), 0u) << "opened for reading only";
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(f.GetFP(), nullptr);
    remove(path.c_str());
}

} // namespace

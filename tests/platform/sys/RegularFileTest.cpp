/*
 * Reads and opens entries by path and checks that regular files are accepted, while pipes,
 * devices, directories and missing names are refused with a definite errno. The fixture's scratch
 * directory holds the entries that the tests create. A table drives the reads, covering the byte
 * bound and the kind of entry; the other test opens for writing and inspects the descriptor it
 * gets back.
 */
#include "platform/sys/RegularFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "../../support/ScratchDir.h"

using sarvo::test::ScratchDir;

namespace {

// A pipe or device that blocks would hang the test: end it instead.
class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override { alarm(20); }
    // Cancels the pending alarm; left running, it could end the whole test process after this test
    // is over.
    void TearDown() override { alarm(0); }

    // The special entries every test looks at, beside a few plain files.
    std::string Fifo()
    {
        // Nobody opens the other end, so an ordinary blocking open of this path would wait
        // forever.
        const std::string path = dir.Path("fifo");
        mkfifo(path.c_str(), 0600);
        return path;
    }
    std::string LinkTo(const std::string& target, const std::string& name)
    {
        const std::string path = dir.Path(name);
        std::filesystem::create_symlink(target, path);
        return path;
    }
    ScratchDir dir;
};

}  // namespace

TEST_F(RegularFileTest, ReadsWholeRegularFilesWithinTheBoundAndNothingElse)
{
    const std::string big(200000, 'x');
    std::filesystem::create_directory(dir.Path("folder"));
    // Filling the table creates the files, so rows that only call Path, such as NoBound, reuse
    // what another row wrote. The bound is inclusive: three bytes pass with 3, four bytes give
    // EFBIG.
    const struct {
        const char* name;
        std::string path;
        size_t bound;
        std::optional<std::string> content;
        int error;
    } cases[] = {
        {"Plain", dir.Write("a", "abc"), 3, "abc", 0},
        {"Empty", dir.Write("e", ""), 0, "", 0},
        {"LargerThanTheBuffer", dir.Write("big", big), big.size(), big, 0},
        {"OneByteTooMany", dir.Write("b", "abcd"), 3, std::nullopt, EFBIG},
        {"FarTooMany", dir.Path("big"), 1000, std::nullopt, EFBIG},
        {"NoBound", dir.Path("big"), SIZE_MAX, big, 0},
        {"LinkToAFile", LinkTo(dir.Path("a"), "link"), 100, "abc", 0},
        {"Missing", dir.Path("none"), 100, std::nullopt, ENOENT},
        {"Directory", dir.Path("folder"), 100, std::nullopt, EINVAL},
        {"PipeWithoutWriter", Fifo(), 100, std::nullopt, EINVAL},
        {"LinkToAnEndlessDevice", LinkTo("/dev/zero", "zero"), 100, std::nullopt, EINVAL},
    };
    for (const auto& c : cases) {
        // Cleared so that an errno left by an earlier row cannot satisfy the check below.
        errno = 0;
        const std::optional<std::string> read = sarvo::ReadRegularFile(c.path, c.bound);
        EXPECT_EQ(read, c.content) << c.name;
        if (!c.content)
            EXPECT_EQ(errno, c.error) << c.name;
    }
}

TEST_F(RegularFileTest, OpensForWritingOnlyRegularFilesAndBlocksAsUsualAfterwards)
{
    errno = 0;
    EXPECT_EQ(sarvo::OpenRegularFile(Fifo(), O_WRONLY | O_APPEND), -1);  // no reader: refused at once
    EXPECT_EQ(errno, ENXIO);
    // Unlike the pipe, this device opens for writing without trouble, so the refusal has to come
    // from looking at the file type.
    EXPECT_EQ(sarvo::OpenRegularFile(LinkTo("/dev/null", "null"), O_WRONLY | O_APPEND), -1);
    EXPECT_EQ(errno, EINVAL);

    const int fd = sarvo::OpenRegularFile(dir.Path("new.log"), O_WRONLY | O_APPEND | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    // Close-on-exec is expected although the flags passed in do not ask for it.
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_EQ(write(fd, "line\n", 5), 5);
    close(fd);
    EXPECT_EQ(ScratchDir::Read(dir.Path("new.log")), "line\n");
}

// What the platform says about a stream: only a terminal or a console is
// someone's screen.
#include "file_identity.h"
#include "platform.h"
#include "process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

TEST(OnScreen, FilesAndOtherDevicesAreNot)
{
    // Windows counts NUL among its character devices, as it does consoles.
    std::FILE *null_device = std::fopen(kNullDevice, "r");
    std::FILE *file = TemporaryStream();
    ASSERT_NE(null_device, nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(OnScreen(null_device));
    EXPECT_FALSE(OnScreen(file));
    std::fclose(null_device);
    std::fclose(file);
}

TEST(OnScreen, TerminalIs)
{
#ifdef _WIN32
    GTEST_SKIP() << "needs a console of its own; the console tests under wine show that one is taken for typing";
#else
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    std::FILE *terminal = std::fopen(ptsname(master), "r+");
    ASSERT_NE(terminal, nullptr);
    EXPECT_TRUE(OnScreen(terminal));
    std::fclose(terminal);
    close(master);
#endif
}

// A file as the system names it: the device or volume it lies on, and its
// number there.
FileIdentity Identity(std::uint32_t volume, std::uint64_t index)
{
    FileIdentity identity{};
#ifdef _WIN32
    identity.dwVolumeSerialNumber = volume;
    identity.nFileIndexHigh = static_cast<DWORD>(index >> 32);
    identity.nFileIndexLow = static_cast<DWORD>(index);
#else
    identity.st_dev = volume;
    identity.st_ino = index;
#endif
    return identity;
}

// A file's number is unique on its own device or volume only: /dev/null
// and a pseudo-terminal can share one, as can two files on two disks.
TEST(SameIdentity, NeedsTheSameVolumeAndTheSameNumber)
{
    const struct {
        FileIdentity a;
        FileIdentity b;
        bool same;
    } cases[] = {
        {Identity(5, 7), Identity(5, 7), true},
        {Identity(5, 7), Identity(6, 7), false},
        {Identity(5, 7), Identity(5, 8), false},
        {Identity(5, 7), Identity(5, 7 + (std::uint64_t{1} << 32)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SameIdentity(c.a, c.b), c.same) << &c - cases;
}

// What the program at a pipe's other end has not taken yet: the bytes in it.
TEST(PipeContents, TellsWhatThePipeHolds)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows tells only what a pipe holds for the end that asks, to read, so PipeContents "
                    "answers Unknown there whatever the pipe holds";
#else
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::FILE *out = fdopen(ends[1], "w");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PipeContents(out), PipeFill::Empty);
    std::fputs("Enter [1] Number: ", out);
    std::fflush(out);
    EXPECT_EQ(PipeContents(out), PipeFill::Holds);
    char taken[64];
    ASSERT_EQ(read(ends[0], taken, sizeof taken), 18);
    EXPECT_EQ(PipeContents(out), PipeFill::Empty);
    std::fclose(out);
    close(ends[0]);
#endif
}

}  // namespace

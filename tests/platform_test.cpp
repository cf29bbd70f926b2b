// What the platform says about a stream: only a terminal or a console is
// someone's screen.
#include "platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

TEST(OnScreen, FilesAndOtherDevicesAreNot)
{
    // Windows counts NUL among its character devices, as it does consoles.
#ifdef _WIN32
    std::FILE *null_device = std::fopen("NUL", "r");
#else
    std::FILE *null_device = std::fopen("/dev/null", "r");
#endif
    std::FILE *file = tmpfile();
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

}  // namespace

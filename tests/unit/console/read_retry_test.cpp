// The input read again when a signal interrupts the read (EINTR), as a
// handler installed without SA_RESTART, or a stop and a continue on some
// systems, makes it: the linker sends the platform unit's read(2) here
// (--wrap=read), which fails so on cue before it reads.
#include "platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

int interruptions = 0;  // how many reads fail with EINTR before one reads

}  // namespace

extern "C" ssize_t __real_read(int descriptor, void *buffer, std::size_t size);  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

extern "C" ssize_t __wrap_read(int descriptor, void *buffer, std::size_t size)  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
{
    if (interruptions > 0) {
        --interruptions;
        errno = EINTR;
        return -1;
    }
    return __real_read(descriptor, buffer, size);
}

namespace {

TEST(ReadInput, ReadsAgainAfterASignal)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "7\n", 2), 2);
    close(ends[1]);
    std::FILE *in = fdopen(ends[0], "r");
    ASSERT_NE(in, nullptr);
    interruptions = 2;
    unsigned char buffer[16];
    const InputRead got = ReadInput(in, buffer, sizeof buffer);
    EXPECT_EQ(interruptions, 0);
    EXPECT_FALSE(got.failed);
    ASSERT_EQ(got.length, 2u);
    EXPECT_EQ(std::memcmp(buffer, "7\n", 2), 0);
    std::fclose(in);
}

}  // namespace

#ifndef STATS_ERRNO_H
#define STATS_ERRNO_H

// glibc's numbers, so that strerror says what Linux says.
#define EIO 5
#define EBADF 9
#define EACCES 13
#define ENOSPC 28

extern "C" int errno;

#endif

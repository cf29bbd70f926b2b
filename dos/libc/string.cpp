// The string functions the program and the compiler call, and errno.
#include <errno.h>
#include <stdint.h>
#include <string.h>

int errno;

extern "C" {

// One string instruction each, rather than a loop of several for each
// byte: the reader and the report are kilobytes that are cleared and
// copied whole.  All of a .COM is in its one segment, DS and ES alike,
// and the direction flag is clear but while memmove copies down.
void *memcpy(void *to, const void *from, size_t size)
{
    void *out = to;
    asm volatile("rep movsb" : "+D"(out), "+S"(from), "+c"(size) : : "memory");
    return to;
}

void *memmove(void *to, const void *from, size_t size)
{
    if (to < from || size == 0)
        return memcpy(to, from, size);
    void *out = static_cast<uint8_t *>(to) + size - 1;
    const void *in = static_cast<const uint8_t *>(from) + size - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(out), "+S"(in), "+c"(size) : : "memory", "cc");
    return to;
}

void *memset(void *to, int c, size_t size)
{
    void *out = to;
    asm volatile("rep stosb" : "+D"(out), "+c"(size) : "a"(c) : "memory");
    return to;
}

int memcmp(const void *a, const void *b, size_t size)
{
    const auto *x = static_cast<const uint8_t *>(a);
    const auto *y = static_cast<const uint8_t *>(b);
    for (size_t i = 0; i < size; ++i) {
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

void *memchr(const void *data, int c, size_t size)
{
    if (size == 0)
        return nullptr;
    // Past the byte that matched, or past the last if none did (ZF clear).
    const void *after = data;
    bool found;
    asm volatile("repne scasb\n\tsete %0" : "=qm"(found), "+D"(after), "+c"(size) : "a"(c) : "cc");
    return found ? const_cast<uint8_t *>(static_cast<const uint8_t *>(after) - 1) : nullptr;
}

size_t strlen(const char *text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

int strcmp(const char *a, const char *b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

// glibc's texts, for the errors a read or a write of the standard streams
// can give here: DosErrno's, and a disk that is full.  Nothing else sets
// errno.
char *strerror(int error)
{
    switch (error) {
    case EIO:
        return const_cast<char *>("Input/output error");
    case EBADF:
        return const_cast<char *>("Bad file descriptor");
    case EACCES:
        return const_cast<char *>("Permission denied");
    case ENOSPC:
        return const_cast<char *>("No space left on device");
    default:
        return const_cast<char *>("Unknown error");
    }
}

}  // extern "C"
